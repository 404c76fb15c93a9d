#pragma once

#include <QString>

#include <memory>

class Picture;
class SkinFile;
class Sound;

namespace Globals {

// The name that always means the built-in skin.
inline constexpr const char* kBuiltinSkinName = "ORVEL Original skin";

// Makes the skin named by CurrentSkin the current skin: its colours, pictures and sounds go
// into the skin set of Globals, the status lamp moves to the skin's place, the open mixer and
// preferences windows take the skin's colours, and the Skins menu's first item shows the
// skin's name (each "&" doubled). CurrentSkin names the built-in skin (empty or
// "ORVEL Original skin"), a skin file in the Skins folder (a name without "/") or a skin
// file anywhere (a path with "/"). A skin file that cannot be opened loads the built-in skin
// instead, and CurrentSkin then reads "ORVEL Original skin". A picture the skin file lacks or
// holds unreadable comes from the built-in skin, except the preview (none), the lamp pair 170
// (the single lamp 130 stands in) and the player 2 lamp (no dual lamps); a missing
// pointer-over button picture shows the button's normal one.
// The caller repaints the main window afterwards.
void LoadSkin();

// The file a skin name stands for: a path with "/" as it is (a doubled leading
// "ORVEL Zerezezoro Player/" once), a plain name in the Skins folder; empty when there is none.
QString SkinPath(const QString& name);

} // namespace Globals

// Where a skin's resources are read from: pictures and sounds by number, texts by name. The
// built-in skin is the compiled-in folder ":/skins/original" ("<number>.png", "<number>.wav",
// "<name>.txt"); a skin file is a zip archive of the same entries (SkinFile).
class SkinSource {
public:
    explicit SkinSource(const QString& folder);
    explicit SkinSource(std::shared_ptr<SkinFile> file);
    static SkinSource Builtin();

    bool Exists() const;
    // The text resource of that name; empty when absent.
    QString Text(const QString& name) const;
    std::shared_ptr<Picture> GetPicture(int id) const;
    std::shared_ptr<Sound> GetSound(int id) const;

private:
    QString m_folder;
    std::shared_ptr<SkinFile> m_file;
};
