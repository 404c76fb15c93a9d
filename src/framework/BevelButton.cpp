/*
 * Wraps a Qt tool button as a control: the constructor creates the widget and sets its font and
 * focus, and clicks by mouse or through Push both arrive at Action.
 */
#include "framework/BevelButton.h"

#include "framework/Window.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

BevelButton::BevelButton(Window* window, int left, int top, int width, int height,
    const QString& caption, Control* encloser)
    : WidgetControl(window, new QToolButton(window->ContentArea()), left, top, width, height,
        encloser)
{
    m_button = static_cast<QToolButton*>(NativeWidget());
    m_button->setText(caption);
    m_button->setAutoRaise(false);
    SetAcceptFocus(false);
    SetTextFont(QStringLiteral("geneva"));
    SetTextSize(10);
    // Action is looked up at click time, so it may be set or replaced later; while it is empty a
    // click does nothing.
    QObject::connect(m_button, &QToolButton::clicked, m_button, [this] {
        if (Action)
            Action();
    });
}

QString BevelButton::Caption() const
{
    return m_button->text();
}

void BevelButton::SetCaption(const QString& caption)
{
    m_button->setText(caption);
}

void BevelButton::SetIcon(const QImage& picture)
{
    if (picture.isNull()) {
        m_button->setIcon(QIcon());
        return;
    }
    m_button->setIcon(QIcon(QPixmap::fromImage(picture)));
    // Without this Qt would scale a larger picture down to its default icon size.
    m_button->setIconSize(picture.size());
}

void BevelButton::Push()
{
    if (Enabled())
        m_button->click();
}
