/*
 * Keeps a selected page number and, for tabbed panels, draws a centred row of tabs that sets it. A
 * press is matched against the same rectangles that Draw paints, then goes through SetValue, which
 * updates the window's controls and raises Change. Tab widths are measured anew on each request,
 * so a changed caption or font needs only a repaint.
 */
#include "framework/TabPanel.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Window.h"

#include <cmath>

PagePanel::PagePanel(Window* window, int left, int top, int width, int height, int pageCount,
    Control* encloser)
    : Control(window, left, top, width, height, encloser)
    , m_pageCount(std::max(1, pageCount))
{
}

void PagePanel::SetPageCount(int count)
{
    m_pageCount = std::max(1, count);
    // A selection that no longer exists moves to the last page: value 4 with a count of 3 becomes
    // 2 and raises Change. The count is at least 1, so page 0 stays valid even without tabs.
    if (m_value >= m_pageCount)
        SetValue(m_pageCount - 1);
}

void PagePanel::SetValue(int page)
{
    if (page < 0 || page >= m_pageCount || page == m_value)
        return;
    m_value = page;
    // The window updates its controls before Change runs, so a handler finds the new page already
    // in place.
    if (Window* window = ParentWindow())
        window->ControlsShownChanged();
    if (Change)
        Change();
}

TabPanel::TabPanel(Window* window, int left, int top, int width, int height,
    const QStringList& tabs, Control* encloser)
    : PagePanel(window, left, top, width, height, static_cast<int>(tabs.size()), encloser)
    , m_tabs(tabs)
{
}

void TabPanel::SetTabs(const QStringList& tabs)
{
    // Replaced before the count changes, since SetPageCount may repaint and raise Change, and both
    // must find the new tabs.
    m_tabs = tabs;
    SetPageCount(static_cast<int>(tabs.size()));
    Refresh();
}

void TabPanel::SetCaption(int tab, const QString& caption)
{
    if (tab < 0 || tab >= m_tabs.size())
        return;
    m_tabs[tab] = caption;
    Refresh();
}

void TabPanel::SetTextFont(const QString& font)
{
    m_font = font;
    Refresh();
}

void TabPanel::SetTextSize(int pixels)
{
    m_size = pixels;
    Refresh();
}

void TabPanel::SetBold(bool bold)
{
    m_bold = bold;
    Refresh();
}

int TabPanel::TabHeight() const
{
    return std::max(12, (m_size > 0 ? m_size : 12) + 8);
}

std::vector<int> TabPanel::TabWidths() const
{
    // Measured with the panel's font on a scratch picture.
    Picture scratch(1, 1);
    Graphics& g = scratch.Graphics();
    g.SetTextFont(m_font);
    g.SetTextSize(m_size);
    g.SetBold(m_bold);
    std::vector<int> widths;
    for (const QString& tab : m_tabs)
        widths.push_back(static_cast<int>(std::lround(g.StringWidth(tab))) + 16);
    return widths;
}

QRect TabPanel::TabRect(int tab) const
{
    const std::vector<int> widths = TabWidths();
    if (tab < 0 || tab >= static_cast<int>(widths.size()))
        return {};
    int total = 0;
    for (int w : widths)
        total += w;
    // In a width of 300, tabs of 56, 64 and 60 start 60 from the left. A row wider than the panel
    // starts at its left edge.
    int x = Left() + std::max(0, (Width() - total) / 2);
    for (int i = 0; i < tab; ++i)
        x += widths[i];
    return QRect(x, Top(), widths[tab], TabHeight());
}

int TabPanel::TabAt(int x, int y) const
{
    for (int tab = 0; tab < m_tabs.size(); ++tab) {
        if (TabRect(tab).contains(x, y))
            return tab;
    }
    return -1;
}

bool TabPanel::HandleMouseDown(int x, int y)
{
    // The press comes relative to the control, while tab rectangles are in window coordinates.
    const int tab = TabAt(Left() + x, Top() + y);
    if (tab >= 0) {
        SetValue(tab);
        return true;
    }
    return Control::HandleMouseDown(x, y);
}

void TabPanel::Draw(Graphics& g)
{
    const QColor shadow(128, 128, 128);
    const QColor face(225, 225, 225);
    const QColor selectedFace(250, 250, 250);
    const int tabHeight = TabHeight();
    // The frame starts half a tab down, so the tabs, painted after it, cover its top edge.
    const int paneTop = Top() + tabHeight / 2;
    // The page area.
    g.SetForeColor(face);
    g.FillRect(Left(), paneTop, Width(), Height() - (paneTop - Top()));
    g.SetForeColor(shadow);
    g.DrawRect(Left(), paneTop, Width(), Height() - (paneTop - Top()));
    // The tabs.
    g.SetTextFont(m_font);
    g.SetTextSize(m_size);
    g.SetBold(m_bold);
    for (int tab = 0; tab < m_tabs.size(); ++tab) {
        const QRect r = TabRect(tab);
        g.SetForeColor(tab == m_value ? selectedFace : face);
        g.FillRect(r.x(), r.y(), r.width(), r.height());
        g.SetForeColor(shadow);
        g.DrawRect(r.x(), r.y(), r.width(), r.height());
        g.SetForeColor(Qt::black);
        const int textWidth = static_cast<int>(std::lround(g.StringWidth(m_tabs[tab])));
        // Centres ascent plus descent in the tab: height 19, ascent 10 and descent 3 put the
        // baseline 13 below its top.
        const int baseline = r.y() + (r.height() + g.TextAscent() - g.TextDescent()) / 2;
        g.DrawString(m_tabs[tab], r.x() + (r.width() - textWidth) / 2, baseline);
    }
}
