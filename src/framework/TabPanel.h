#pragma once

#include "framework/Control.h"

#include <QStringList>
#include <functional>

// A panel of pages: a control placed inside it with SetEncloser(panel) and SetPanelPage(n) is
// shown only while page n is selected. Value is the selected page from 0; setting it raises
// Change synchronously when the page really changes. Values outside the pages are ignored.
class PagePanel : public Control {
public:
    PagePanel(Window* window, int left, int top, int width, int height, int pageCount = 1,
        Control* encloser = nullptr);

    int PageCount() const { return m_pageCount; }
    void SetPageCount(int count);
    int Value() const { return m_value; }
    void SetValue(int page);

    int CurrentPage() const override { return m_value; }

    std::function<void()> Change;

protected:
    int m_pageCount { 1 };
    int m_value { 0 };
};

// A tab panel drawn by the window: a row of tabs along the top (a click on a tab selects its
// page) over a framed page area.
class TabPanel : public PagePanel {
public:
    TabPanel(Window* window, int left, int top, int width, int height, const QStringList& tabs,
        Control* encloser = nullptr);

    QStringList Tabs() const { return m_tabs; }
    void SetTabs(const QStringList& tabs);
    QString Caption(int tab) const { return m_tabs.value(tab); }
    void SetCaption(int tab, const QString& caption);

    QString TextFont() const { return m_font; }
    void SetTextFont(const QString& font);
    int TextSize() const { return m_size; }
    void SetTextSize(int pixels);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);

    // The tab under (x, y) in window coordinates, -1 for none.
    int TabAt(int x, int y) const;
    QRect TabRect(int tab) const;

    bool HandleMouseDown(int x, int y) override;
    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

private:
    int TabHeight() const;
    std::vector<int> TabWidths() const;

    QStringList m_tabs;
    QString m_font { QStringLiteral("smallsystem") };
    int m_size { 11 };
    bool m_bold { false };
};
