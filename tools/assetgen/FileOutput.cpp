/*
 * Writes a file under a temporary name and moves it over the target once it is complete. WriteText
 * passes to WriteBytes, which supplies the writing step for WriteAtomically.
 */
#include "tools/assetgen/FileOutput.h"

#include <fstream>
#include <system_error>

namespace assetgen {

Status FileOutput::WriteAtomically(const std::filesystem::path& target,
                                   const std::function<Status(const std::filesystem::path&)>& write) {
    // "atlas.png" becomes "atlas.png.tmp" in the same directory, so the rename does not have to
    // cross file systems.
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    Status status = write(tmp);
    std::error_code ec;
    if (!status.ok()) {
        // The target is untouched here, and an error in the removal is ignored so that the caller
        // gets the writer's own status.
        std::filesystem::remove(tmp, ec);
        return status;
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return Status::Fail("cannot write " + target.string() + ": " + ec.message());
    }
    return Status::Ok();
}

Status FileOutput::WriteBytes(const std::filesystem::path& target, const void* data, size_t size) {
    return WriteAtomically(target, [&](const std::filesystem::path& tmp) {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing flushes the buffer, so the test below also catches late write errors, as well as
        // a failed open.
        out.close();
        if (!out) return Status::Fail("cannot write " + tmp.string());
        return Status::Ok();
    });
}

Status FileOutput::WriteText(const std::filesystem::path& target, std::string_view text) {
    return WriteBytes(target, text.data(), text.size());
}

}  // namespace assetgen
