/*
 * Turns dropped files and folders into rows of absolute paths, then feeds those rows one by one to
 * an add operation. Queue fills the list, walking a folder depth first; Run goes through the rows
 * from the top, calls the two functions in Drain for them and keeps the progress window's counter
 * in step. A paused run leaves its remaining rows in the list, and `memzorter` carries the count
 * of those before them.
 */
#include "playlist/DropQueue.h"

#include "framework/FolderItem.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/MacCodes.h"
#include "framework/ProgressBar.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "playlist/FileIntake.h"
#include "playlist/FolderAdder.h"
#include "playlist/PlaylistFile.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The walk of one dropped folder: `level` is 1 for the dropped folder itself; `walking` holds
// the real paths of the folders being walked, so that a link back into one of them is not
// followed again; `leftDeeper` becomes true when a folder lies beyond the depth limit; folders
// that cannot be listed go to `unreadable`.
void Walk(ListBox& queue, FolderItem& folder, int level, int maxDepth, QSet<QString>& walking, bool& leftDeeper,
    DropQueue::UnreadableFolders* unreadable)
{
    // The canonical path makes a folder and a link to it share one key; it is empty when the path
    // cannot be resolved, and then the plain path serves.
    const QString real = QFileInfo(folder.AbsolutePath()).canonicalFilePath();
    const QString key = real.isEmpty() ? folder.AbsolutePath() : real;
    if (walking.contains(key))
        return;
    walking.insert(key);
    const int count = folder.Count();
    if (count == 0 && folder.LastErrorCode() != 0 && unreadable)
        unreadable->emplace_back(folder.AbsolutePath(), folder.LastErrorCode());
    for (int index = 1; index <= count; ++index) {
        const auto child = folder.Item(index);
        if (!child || !child->Visible())
            continue;
        if (child->Directory()) {
            // With maxDepth 2, dropping A that holds B that holds C walks A (level 1) and B (level
            // 2); C would be level 3 and only sets the flag.
            if (level + 1 <= maxDepth)
                Walk(queue, *child, level + 1, maxDepth, walking, leftDeeper, unreadable);
            else
                leftDeeper = true;
            continue;
        }
        if (!child->IsRegularFile()) {
            // A name that is not UTF-8 text is queued all the same, so that adding it says
            // why it cannot be added.
            if (FileIntake::NameProblemOf(*child) == FileIntake::NameProblem::NotUtf8)
                queue.AddRow(child->AbsolutePath());
            continue;
        }
        const QString type = child->MacType();
        if (StrEqual(type, QStringLiteral("TEXT")) || StrEqual(type, QStringLiteral("skin")))
            continue;
        queue.AddRow(child->AbsolutePath());
    }
    // Only the folders of the current branch stay in the set, so a folder reached through two
    // sibling links is walked both times.
    walking.remove(key);
}

void ShowCount(FolderAdder& window, int k, int n, bool whole)
{
    window.ProgressBar1->SetValue(k);
    const QString text = DropQueue::CounterText(k, n);
    window.cntinfo1->SetText(text);
    window.cntinfo2->SetText(text);
    if (whole) {
        window.Refresh();
    } else {
        const auto* label = window.cntinfo1;
        window.RefreshRect(label->Left(), label->Top(), label->Width() + 2, label->Height() + 2);
    }
}

} // namespace

int DropQueue::PathFields(const QString& path)
{
    return int(path.count(QLatin1Char('/'))) + 1;
}

QString DropQueue::CounterText(int k, int n)
{
    return Str(k) + QStringLiteral(" of ") + Str(n) + QStringLiteral(" items...");
}

bool DropQueue::Queue(ListBox& queue, const FolderItem& item, int maxDepth, int& depth,
    UnreadableFolders* unreadable)
{
    PlaylistFile::RegisterSniffer();
    // A file dropped by itself is queued whatever its type; the filters in Walk apply to folder
    // contents. `depth` stays untouched here.
    if (!item.Directory()) {
        queue.AddRow(item.AbsolutePath());
        return false;
    }
    depth = PathFields(item.AbsolutePath());
    FolderItem folder(item.AbsolutePath());
    QSet<QString> walking;
    bool leftDeeper = false;
    // A limit of 0 or less still walks the dropped folder's own files.
    Walk(queue, folder, 1, std::max(maxDepth, 1), walking, leftDeeper, unreadable);
    return leftDeeper;
}

DropQueue::Outcome DropQueue::Run(ListBox& queue, int offset, int& memzorter, const Drain& drain)
{
    const int n = queue.ListCount() + offset;
    const bool counted = queue.ListCount() > 1;
    FolderAdder* window = nullptr;
    if (counted) {
        window = TheFolderAdder.Get();
        window->Show();
        window->ProgressBar1->SetMaximum(n);
        ShowCount(*window, offset + 1, n, true);
    }
    auto closeWindow = [&] {
        if (TheFolderAdder.IsOpen())
            TheFolderAdder.Get()->Close();
    };

    // Clicks and keys that arrive during the run reach the program after it.
    const Keyboard::InputHold hold;
    int taken = 0;
    for (int i = 0; i <= queue.ListCount() - 1; ++i) {
        if (Keyboard::UserCancelled()) {
            if (queue.ListCount() > 1)
                closeWindow();
            queue.DeleteAllRows();
            memzorter = 0;
            return Outcome::Cancelled;
        }
        const QString path = queue.Cell(i, 0);
        // A path that leads nowhere is still passed on if it is a link, its folder exists or it
        // holds U+FFFD, so that the add operation can report it. Only a row whose folder is gone
        // too is passed over silently.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink() || QFileInfo::exists(QFileInfo(path).absolutePath())
            || path.contains(QChar::ReplacementCharacter))
            drain.addFile(GetFolderItem(path));
        // The counter names the file about to be added: three rows with offset 0 show 1 before the
        // loop, 2 after i = 0 and 3 after i = 1.
        if (queue.ListCount() > 1 && i < queue.ListCount() - 1 && TheFolderAdder.IsOpen())
            ShowCount(*TheFolderAdder.Get(), i + offset + 2, n, false);
        if (!drain.refused()) {
            memzorter = 0;
        } else {
            // Five rows, offset 0, refusal at i = 2: memzorter becomes 2 and three rows stay. A
            // run resumed with offset 2 again gets n = 5 and starts at "3 of 5". The window test
            // must precede the removal, which changes the row count.
            memzorter = i + offset;
            taken = i;
            if (queue.ListCount() > 1)
                closeWindow();
            for (int r = 0; r < taken; ++r)
                queue.RemoveRow(0);
            return Outcome::Paused;
        }
    }
    if (queue.ListCount() > 1)
        closeWindow();
    (void)window;
    return Outcome::Completed;
}
