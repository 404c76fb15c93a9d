#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FolderItem;
class ListBox;

// The add-files queue (the main window's hidden one-column list `zorter`): every dropped or
// handed-over file, and every file inside a dropped folder down to a depth limit, becomes one
// row holding its absolute path; a drain hands the rows to the add operation one by one.
class DropQueue {
public:
    // Queues one item: a file as one row; a folder is walked (AddZorter). `depth` is set to
    // the number of '/'-separated fields of the folder's path (for each dropped folder
    // afresh), and folders are walked to `maxDepth` levels, the dropped folder being level 1.
    // Children that are invisible, of Mac type "TEXT" or "skin", or neither a regular file nor
    // a folder (FIFOs, devices) are left out, except that a name that is not UTF-8 text is
    // queued so that adding it says why it cannot be added; a link that leads back into a
    // folder being walked is not followed again. True when the walk left a visible folder
    // unsearched because it lies deeper than `maxDepth`. Folders whose contents could not be
    // listed go to `unreadable`, when given, with the reason (errno).
    using UnreadableFolders = std::vector<std::pair<QString, int>>;
    static bool Queue(ListBox& queue, const FolderItem& item, int maxDepth, int& depth,
        UnreadableFolders* unreadable = nullptr);

    // The number of '/'-separated fields of a path, empty ones included ("/Music" has 2).
    static int PathFields(const QString& path);

    enum class Outcome { Completed, Cancelled, Paused };
    struct Drain {
        // Adds one file (MainWin::AddFiles).
        std::function<void(const std::shared_ptr<FolderItem>&)> addFile;
        // True while the unsupported-file notice is open (the file was refused).
        std::function<bool()> refused;
    };
    // Drains the queue from its first row, `offset` files having been taken before a pause.
    // Shows the add-files progress window while more than one row is queued, stops at
    // Ctrl-period (emptying the queue) and at a refused file (the rows taken before it are
    // removed, so that it is row 0; `memzorter` counts the files taken in all). A completed
    // drain leaves the rows for the caller to empty.
    static Outcome Run(ListBox& queue, int offset, int& memzorter, const Drain& drain);

    // "k of n items...".
    static QString CounterText(int k, int n);
};
