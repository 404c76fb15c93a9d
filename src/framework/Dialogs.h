#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class FolderItem;

// Message boxes, the beep, the file dialogs and opening web addresses.
//
// Tests inject answers: a queued answer is taken by the next dialog of its kind, and no dialog
// shows. On the offscreen platform (and whenever no answer is queued in a headless run) no
// modal dialog ever shows: message boxes are recorded and file dialogs answer "cancelled".
class Dialogs {
public:
    // A modal message box with an OK button.
    static void MsgBox(const QString& text);
    // A modal question with the given buttons (the first is the default); returns the index
    // of the button pressed, -1 when the box was closed otherwise.
    static int MsgBox(const QString& text, const QStringList& buttons);

    static void Beep();
    static int BeepCount();

    // The open dialog; filter is a file type name known to FilterForType, or a Qt name filter
    // ("Playlists (*.txt)"), or "" for every file. nullptr when the user cancels.
    static std::shared_ptr<FolderItem> GetOpenFolderItem(const QString& filter);
    // The save dialog, proposing defaultName. nullptr when the user cancels.
    static std::shared_ptr<FolderItem> GetSaveFolderItem(const QString& filter, const QString& defaultName);
    // A folder chooser. nullptr when the user cancels.
    static std::shared_ptr<FolderItem> SelectFolder(const QString& prompt = {});

    // Opens the address in the user's browser or mail program. Only http, https, mailto and
    // file addresses are opened; false for others and on failure.
    static bool ShowURL(const QString& url);
    static bool IsAllowedURL(const QString& url);

    // The program's file type table turns a type name ("TEXT") into a Qt name filter.
    static std::function<QString(const QString& typeName)> FilterForType;

    // Test injection.
    static void QueueFileAnswer(std::shared_ptr<FolderItem> answer); // nullptr = cancelled
    static void QueueMsgBoxAnswer(int button);
    static void ClearAnswers();
    static int PendingFileAnswers();
    static QStringList MessagesShown();    // every message box text, in order
    static QStringList LastFileDialog();   // {kind, filter, default name} of the last file dialog
    static QStringList URLsShown();        // addresses passed to the desktop
    static void SetURLOpener(std::function<bool(const QString&)> opener); // nullptr: the desktop
    // Runs once, the next time a message box waits for the user (what may arrive meanwhile).
    static void SetWhileMessageShown(std::function<void()> action);
    static void ResetRecords();            // clears messages, URLs and the beep count
};
