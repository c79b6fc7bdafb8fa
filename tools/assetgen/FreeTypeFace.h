#pragma once
// Owns one FreeType library handle and one face opened from a font file; the RAII base of the
// emoji and text fonts. Keeps FreeType's types out of the generator's other headers.

#include <memory>
#include <string>

#include "tools/assetgen/FontLocator.h"
#include "tools/assetgen/Result.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace assetgen {

class FreeTypeFace {
    struct Key {
        explicit Key() = default;
    };

public:
    // Only Open makes faces (the key is private).
    explicit FreeTypeFace(Key) {}
    static Result<std::unique_ptr<FreeTypeFace>> Open(const FontFile& file);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_FaceRec_* Face() const { return _face; }
    const FontFile& File() const { return _file; }

private:
    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
    FontFile _file;
};

}  // namespace assetgen
