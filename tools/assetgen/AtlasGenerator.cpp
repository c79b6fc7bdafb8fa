/*
 * Turns an atlas manifest into a PNG page and its JSON frame description. Run loads the manifest,
 * checks coverage when a content directory is given, opens the fonts the layers need, renders the
 * sprites in parallel, packs them, composes the page and writes both files. Sprites, pictures,
 * packer items and placements are matched purely by index, so they must all keep manifest order.
 * The first failing stage ends the run with its error, and nothing is written before packing has
 * succeeded.
 */
#include "tools/assetgen/AtlasGenerator.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "tools/assetgen/AtlasComposer.h"
#include "tools/assetgen/AtlasJson.h"
#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/ContentCoverage.h"
#include "tools/assetgen/EmojiFont.h"
#include "tools/assetgen/FileOutput.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/SpriteManifest.h"
#include "tools/assetgen/SpriteRenderer.h"
#include "tools/assetgen/TextFont.h"

namespace assetgen {

namespace {

// Group layers can nest, so the search recurses into them; a layer two groups deep still counts as
// used.
template <class T>
bool Uses(const std::vector<Layer>& layers) {
    for (const Layer& layer : layers) {
        if (std::holds_alternative<T>(layer.content)) return true;
        const auto* group = std::get_if<GroupLayer>(&layer.content);
        if (group != nullptr && Uses<T>(group->layers)) return true;
    }
    return false;
}

template <class T>
bool Uses(const AtlasManifest& manifest) {
    for (const SpriteRecipe& sprite : manifest.sprites) {
        if (Uses<T>(sprite.layers)) return true;
    }
    return false;
}

}  // namespace

Status AtlasGenerator::Run(const AtlasOptions& options) {
    auto parsed = SpriteManifest::Load(options.manifest);
    if (!parsed.ok()) return Status::Fail(parsed.error());
    const AtlasManifest& manifest = parsed.value();
    const std::string& atlas = manifest.name;

    if (!options.contentDir.empty()) {
        auto needs = ContentCoverage::Collect(options.contentDir, manifest.covers);
        if (!needs.ok()) return Status::Fail("atlas " + atlas + ": " + needs.error());
        std::set<std::string> names;
        for (const SpriteRecipe& sprite : manifest.sprites) names.insert(sprite.name);
        Status covered = ContentCoverage::Check(needs.value(), names, "atlas " + atlas,
                                                "add the sprites to " + options.manifest.filename().string());
        if (!covered.ok()) return covered;
    }

    // Fonts are opened only when some layer needs them, so an atlas without emoji builds on a
    // machine that has no emoji font. The pointer lives outside the if because the renderer
    // borrows it raw; it stays null when unused.
    std::unique_ptr<EmojiFont> emoji;
    if (Uses<EmojiLayer>(manifest)) {
        auto file = FontLocator::Find(options.emojiFont, FontLocator::EmojiCandidates(), "emoji");
        if (!file.ok()) return Status::Fail(file.error());
        auto font = EmojiFont::Open(file.value());
        if (!font.ok()) return Status::Fail(font.error());
        emoji = std::move(font.value());
    }
    std::unique_ptr<TextFont> lettering;
    if (Uses<TextLayer>(manifest)) {
        auto file = FontLocator::Find(options.textFont, FontLocator::TextCandidates(), "text");
        if (!file.ok()) return Status::Fail(file.error());
        auto font = TextFont::Open(file.value());
        if (!font.ok()) return Status::Fail(font.error());
        lettering = std::move(font.value());
    }

    // Sprites are independent: render them on all cores. Each result lands in its own slot, so
    // the output does not depend on which thread finished first.
    SpriteRenderer renderer(emoji.get(), lettering.get());
    const size_t count = manifest.sprites.size();
    std::vector<std::optional<Result<Image>>> rendered(count);
    std::atomic<size_t> next{0};
    {
        // hardware_concurrency may report 0, hence the lower bound of 1. With 3 sprites on 8
        // cores, 3 workers start; with no sprites, none does.
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
        // jthread joins in its destructor, so leaving this block waits for the workers; only then
        // may the results be read.
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < std::min<size_t>(threads, count); ++t) {
            workers.emplace_back([&] {
                // The atomic increment hands each index to exactly one worker, so the slots need
                // no lock. The renderer is shared, so Render must stay callable from several
                // threads at once.
                for (size_t i = next++; i < count; i = next++) rendered[i] = renderer.Render(manifest.sprites[i]);
            });
        }
    }
    std::vector<Image> pictures;
    std::vector<AtlasPacker::Item> items;
    for (size_t i = 0; i < count; ++i) {
        // Checked in manifest order, so of several failed sprites the first in the manifest is
        // reported, whichever thread failed first.
        if (!rendered[i]->ok()) return Status::Fail("atlas " + atlas + ": " + rendered[i]->error());
        pictures.push_back(std::move(rendered[i]->value()));
        // The packer gets the manifest's size, which Compose later uses as the picture's row
        // stride, so each picture must have exactly that size.
        items.push_back({manifest.sprites[i].name, manifest.sprites[i].width, manifest.sprites[i].height});
    }
    auto layout = AtlasPacker::Pack(items, manifest.padding, manifest.extrude);
    if (!layout.ok()) return Status::Fail("atlas " + atlas + ": " + layout.error());
    const Rgba8Picture page = AtlasComposer::Compose(layout.value(), pictures, manifest.extrude);

    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) return Status::Fail("cannot create " + options.outDir.string() + ": " + ec.message());
    const std::filesystem::path png = options.outDir / (atlas + ".png");
    Status written =
        FileOutput::WriteAtomically(png, [&](const std::filesystem::path& tmp) { return PngFile::Write(tmp, page); });
    if (!written.ok()) return written;
    return FileOutput::WriteText(options.outDir / (atlas + ".json"), AtlasJson::Build(manifest, layout.value()));
}

}  // namespace assetgen
