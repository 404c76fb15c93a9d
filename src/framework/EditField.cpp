#include "framework/EditField.h"

#include "framework/Window.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Refuses edits that make the text longer than the limit; shortening is always allowed, so a
// longer text set by the program can still be edited down.
class LimitValidator : public QValidator {
public:
    LimitValidator(QLineEdit* edit, const int* limit)
        : QValidator(edit)
        , m_limit(limit)
    {
    }

    // Called with the edited text; the text before the edit is the last one accepted.
    State validate(QString& input, int& /*pos*/) const override
    {
        if (*m_limit <= 0 || input.size() <= *m_limit || input.size() <= m_accepted.size())
            return Acceptable;
        return Invalid;
    }

    void Accepted(const QString& text) { m_accepted = text; }

private:
    const int* m_limit;
    QString m_accepted;
};

} // namespace

EditField::EditField(Window* window, int left, int top, int width, int height, Control* encloser)
    : WidgetControl(window, new QLineEdit(window->ContentArea()), left, top, width, height, encloser)
{
    m_edit = static_cast<QLineEdit*>(NativeWidget());
    auto* validator = new LimitValidator(m_edit, &m_limit);
    m_validator = validator;
    m_edit->setValidator(validator);
    QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this, validator](const QString& text) {
        validator->Accepted(text);
        if (TextChange)
            TextChange();
    });
}

QString EditField::Text() const
{
    return m_edit->text();
}

void EditField::SetText(const QString& text)
{
    // Text from the program is never refused or cut, whatever its length.
    static_cast<LimitValidator*>(m_validator)->Accepted(text);
    m_edit->setText(text);
}

void EditField::SetLimitText(int limit)
{
    m_limit = std::max(0, limit);
}

bool EditField::ReadOnly() const
{
    return m_edit->isReadOnly();
}

void EditField::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

bool EditField::Password() const
{
    return m_edit->echoMode() == QLineEdit::Password;
}

void EditField::SetPassword(bool password)
{
    m_edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

bool EditField::Border() const
{
    return m_edit->hasFrame();
}

void EditField::SetBorder(bool border)
{
    m_edit->setFrame(border);
}

void EditField::SetTextColor(const QColor& color)
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, color);
    m_edit->setPalette(palette);
}

void EditField::SetBackColor(const QColor& color)
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, color);
    m_edit->setPalette(palette);
}

int EditField::SelStart() const
{
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}

int EditField::SelLength() const
{
    return m_edit->selectedText().size();
}

void EditField::Select(int start, int length)
{
    m_edit->setSelection(start, length);
}

void EditField::SelectAll()
{
    m_edit->selectAll();
}
