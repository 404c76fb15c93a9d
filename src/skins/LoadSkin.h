#pragma once

#include <QString>

#include <memory>

class Picture;
class Sound;

namespace Globals {

// The name that always means the built-in skin.
inline constexpr const char* kBuiltinSkinName = "ORVEL Original skin";

// Makes the skin named by CurrentSkin the current skin: its colours, pictures and sounds go
// into the skin set of Globals, the status lamp moves to the skin's place, and the Skins
// menu's first item shows the skin's name. An empty name, the built-in name, or a skin that
// cannot be read loads the built-in skin (CurrentSkin then reads "ORVEL Original skin").
// The caller repaints the main window afterwards.
void LoadSkin();

} // namespace Globals

// Where a skin's resources are read from: pictures and sounds by number, texts by name. The
// built-in skin is the compiled-in folder ":/skins/original" ("<number>.png", "<number>.wav",
// "<name>.txt").
class SkinSource {
public:
    explicit SkinSource(const QString& folder);
    static SkinSource Builtin();

    bool Exists() const;
    // The text resource of that name; empty when absent.
    QString Text(const QString& name) const;
    std::shared_ptr<Picture> GetPicture(int id) const;
    std::shared_ptr<Sound> GetSound(int id) const;

private:
    QString m_folder;
};
