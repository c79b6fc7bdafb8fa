#pragma once
// The catalogue of resource locations the game loads from: the role and monster template folders
// and the sprite atlases. Templates are loaded from a folder plus "/" plus the record's
// m_prefabName; atlases by their path.
//
// The atlases themselves are objects of the sprite system; this catalogue answers their paths.

#include <optional>
#include <string_view>

class ResourcesPath {
public:
    static constexpr std::string_view RolePrefab = "Prefabs/Role";
    static constexpr std::string_view MonsterPrefab = "Prefabs/Monster";

    static constexpr std::string_view OpeningComicAltasPath = "Sprites/OpeningComicAltas";
    // Rune icons, by the rune's m_icon.
    static constexpr std::string_view RuneIconAltasPath = "Sprites/RuneIconAltas";
    // Rune type icons ("RUNE_TYPE_" + type name).
    static constexpr std::string_view RuneAttributeIconAltasPath = "Sprites/RuneAttributeIconAltas";
    // Item icons, by the item's m_icon.
    static constexpr std::string_view PropsIconAltasPath = "Sprites/PropsIconAltas";

    // The guide's pictures (PictureDialog steps), by the step's m_argStringList[0].
    static constexpr std::string_view GuideAltasPath = "Sprites/GuideAltas";

    // The path of the atlas named "RuneIconAltas", "RuneAttributeIconAltas" or "PropsIconAltas"
    // (the names inline icons use); any other name logs "找不到图集" and answers none.
    static std::optional<std::string_view> GetAtlasPath(std::string_view name);
};
