/*
 * Opens a FreeType library and a face together and releases both when the object is destroyed.
 */
#include "tools/assetgen/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

Result<std::unique_ptr<FreeTypeFace>> FreeTypeFace::Open(const FontFile& file) {
    using R = Result<std::unique_ptr<FreeTypeFace>>;
    auto face = std::make_unique<FreeTypeFace>(Key{});
    face->_file = file;
    if (FT_Init_FreeType(&face->_library) != 0) return R::Fail("FreeType could not start");
    if (FT_New_Face(face->_library, file.path.c_str(), file.faceIndex, &face->_face) != 0) {
        // Returning destroys the half-built object; with a null face its destructor closes only
        // the library.
        face->_face = nullptr;
        return R::Fail("cannot open font \"" + file.path + "\" face " + std::to_string(file.faceIndex));
    }
    return R::Ok(std::move(face));
}

FreeTypeFace::~FreeTypeFace() {
    // The face goes first because closing the library also destroys the faces it still owns.
    if (_face != nullptr) FT_Done_Face(_face);
    if (_library != nullptr) FT_Done_FreeType(_library);
}

}  // namespace assetgen
