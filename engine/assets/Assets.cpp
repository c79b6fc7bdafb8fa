#include "engine/assets/Assets.h"

#include "engine/assets/JsonText.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

using RootList = std::shared_ptr<const std::vector<fs::path>>;

// One asynchronous load on its way through the worker. The worker fills the results; only the
// main thread touches the request itself.
struct Job {
    std::shared_ptr<AssetRequest> request;
    std::string path;
    AssetRequest::Kind kind;
    RootList roots;
    AssetResult<std::string> text;
    AssetResult<nlohmann::json> json;
};

struct AssetsState {
    RootList roots = std::make_shared<const std::vector<fs::path>>();

    std::mutex mutex;
    std::condition_variable wake;  // the worker waits here for jobs or stop
    std::condition_variable idle;  // WaitUntilWorkerIdle waits here
    std::deque<Job> queued;
    std::vector<Job> finished;
    // Whether `finished` may hold jobs: read without the lock by PumpAsync, which runs every frame
    // and most frames finds nothing.
    std::atomic<bool> anyFinished = false;
    // Requests made and not yet completed or abandoned: read without the lock every frame.
    std::atomic<int> outstanding = 0;
    bool busy = false;
    bool stopping = false;
    std::thread worker;

    // A worker still running at exit is joined, never left to std::terminate.
    ~AssetsState() { Stop(); }

    // Joins the worker and drops every request not yet completed.
    void Stop();
};

AssetsState& State() {
    static AssetsState state;
    return state;
}

// What tells one version of a file from another, read in one status check.
struct FileStamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file, or none.
std::optional<FileStamp> StampOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileStamp{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size};
}

// A parsed file as it was when it was read.
struct SharedJson {
    FileStamp stamp;
    std::shared_ptr<const nlohmann::json> document;
};

// Main thread only, like every caller of LoadJsonShared. Documents by resolved file, and the
// file each asked-for path resolved to: while that file is there, asking again costs one status
// check instead of a search through the roots.
struct SharedDocuments {
    std::unordered_map<std::string, SharedJson> byFile;
    std::map<std::string, fs::path, std::less<>> resolved;
};

SharedDocuments& Shared() {
    static SharedDocuments shared;
    return shared;
}

// Why `path` may not be used, or empty when it may.
std::string PathProblem(std::string_view path) {
    if (path.empty()) return "路径为空";
    if (path.front() == '/') return "不允许绝对路径";
    if (path.find('\\') != std::string_view::npos) return "不允许反斜杠";
    if (path.find(':') != std::string_view::npos) return "不允许冒号";
    if (path.find('\0') != std::string_view::npos) return "不允许空字符";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return "路径段为空或为 '.'/'..'";
        start = end + 1;
    }
    return {};
}

bool HasKnownExtension(std::string_view path) {
    return std::any_of(std::begin(Assets::KnownExtensions), std::end(Assets::KnownExtensions),
                       [path](std::string_view extension) { return path.ends_with(extension); });
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

std::optional<fs::path> FindIn(const std::vector<fs::path>& roots, std::string_view path) {
    const bool tryExtensions = !HasKnownExtension(path);
    for (const fs::path& root : roots) {
        fs::path candidate = root / fs::path(std::string(path));
        if (IsFile(candidate)) return candidate;
        if (!tryExtensions) continue;
        for (const char* extension : Assets::KnownExtensions) {
            fs::path withExtension = candidate;
            withExtension += extension;
            if (IsFile(withExtension)) return withExtension;
        }
    }
    return std::nullopt;
}

std::string RootsText(const std::vector<fs::path>& roots) {
    if (roots.empty()) return "未设置资源根目录";
    std::string text = "查找于 ";
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i > 0) text += ", ";
        text += roots[i].string();
    }
    return text;
}

AssetResult<std::string> ReadText(const std::vector<fs::path>& roots, std::string_view path) {
    AssetResult<std::string> result;
    if (std::string problem = PathProblem(path); !problem.empty()) {
        result.error = "资源路径无效: \"" + std::string(path) + "\" (" + problem + ")";
        return result;
    }
    std::optional<fs::path> file = FindIn(roots, path);
    if (!file) {
        result.error = "找不到资源: " + std::string(path) + " (" + RootsText(roots) + ")";
        return result;
    }
    std::ifstream in(*file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (in && size >= 0) {
        result.value.resize(static_cast<size_t>(size));
        in.read(result.value.data(), size);
    }
    if (!in) {
        result.value.clear();
        result.error = "读取资源失败: " + std::string(path) + " (" + file->string() + ")";
    }
    return result;
}

std::string ParseErrorText(std::string_view path, const std::string& text, const JsonParseFailure& failure) {
    // A fault of the whole document (its size, a member named twice) has no one place.
    if (failure.byte == 0) return "JSON解析失败: " + std::string(path) + ": " + failure.message;
    // The parser counts bytes from 1; the error is at the last byte it read.
    const size_t offset = std::min(failure.byte > 0 ? failure.byte - 1 : 0, text.size());
    const std::string_view before(text.data(), offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lastNewline = before.rfind('\n');
    const size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    const size_t column = offset - lineStart + 1;
    return "JSON解析失败: " + std::string(path) + " 第" + std::to_string(line) + "行第" + std::to_string(column) +
           "列 (字节 " + std::to_string(failure.byte) + "): " + failure.message;
}

AssetResult<nlohmann::json> ParseJson(std::string_view path, const AssetResult<std::string>& text) {
    AssetResult<nlohmann::json> result;
    if (!text.ok()) {
        result.error = text.error;
        return result;
    }
    JsonParseFailure failure;
    if (std::optional<nlohmann::json> document = ParseJsonText(text.value, failure)) result.value = std::move(*document);
    else result.error = ParseErrorText(path, text.value, failure);
    return result;
}

void Perform(Job& job) {
    job.text = ReadText(*job.roots, job.path);
    if (job.kind == AssetRequest::Kind::Json) {
        job.json = ParseJson(job.path, job.text);
    } else {
        job.json.error = "资源未按JSON请求加载: " + job.path;
    }
}

void WorkerLoop(AssetsState& state) {
    std::unique_lock lock(state.mutex);
    while (true) {
        state.wake.wait(lock, [&state] { return state.stopping || !state.queued.empty(); });
        if (state.stopping) break;
        Job job = std::move(state.queued.front());
        state.queued.pop_front();
        state.busy = true;
        lock.unlock();
        Perform(job);
        lock.lock();
        state.finished.push_back(std::move(job));
        state.anyFinished.store(true, std::memory_order_release);
        state.busy = false;
        if (state.queued.empty()) state.idle.notify_all();
    }
    state.busy = false;
    state.idle.notify_all();
}

void AssetsState::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();

    std::deque<Job> abandonedQueued;
    std::vector<Job> abandonedFinished;
    {
        std::lock_guard lock(mutex);
        abandonedQueued.swap(queued);
        abandonedFinished.swap(finished);
        anyFinished.store(false, std::memory_order_relaxed);
        outstanding.fetch_sub(static_cast<int>(abandonedQueued.size() + abandonedFinished.size()), std::memory_order_release);
        stopping = false;
    }
    // The abandoned requests are released here, outside the lock: their callbacks' captures
    // may call back into the service as they are destroyed.
}

std::shared_ptr<AssetRequest> Enqueue(std::shared_ptr<AssetRequest> request) {
    AssetsState& state = State();
    Job job{request, request->Path(), request->GetKind(), state.roots, {}, {}};
    {
        std::lock_guard lock(state.mutex);
        state.outstanding.fetch_add(1, std::memory_order_release);
        state.queued.push_back(std::move(job));
        if (!state.worker.joinable()) state.worker = std::thread(WorkerLoop, std::ref(state));
    }
    state.wake.notify_one();
    return request;
}

}  // namespace

void Assets::SetRoots(std::vector<fs::path> roots) {
    State().roots = std::make_shared<const std::vector<fs::path>>(std::move(roots));
    Shared().resolved.clear();
}

const std::vector<fs::path>& Assets::Roots() { return *State().roots; }

std::optional<fs::path> Assets::Resolve(std::string_view path) {
    if (!PathProblem(path).empty()) return std::nullopt;
    return FindIn(*State().roots, path);
}

AssetResult<std::string> Assets::LoadText(std::string_view path) { return ReadText(*State().roots, path); }

AssetResult<nlohmann::json> Assets::LoadJson(std::string_view path) {
    return ParseJson(path, ReadText(*State().roots, path));
}

AssetResult<std::shared_ptr<const nlohmann::json>> Assets::LoadJsonShared(std::string_view path) {
    AssetResult<std::shared_ptr<const nlohmann::json>> result;
    SharedDocuments& shared = Shared();
    std::optional<fs::path> file;
    std::optional<FileStamp> stamp;
    if (const auto known = shared.resolved.find(path); known != shared.resolved.end()) {
        stamp = StampOf(known->second);
        if (stamp) file = known->second;
        else shared.resolved.erase(known);
    }
    if (!file) {
        file = Resolve(path);
        stamp = file ? StampOf(*file) : std::nullopt;
        if (stamp) shared.resolved.insert_or_assign(std::string(path), *file);
    }
    if (stamp) {
        const auto kept = shared.byFile.find(file->string());
        if (kept != shared.byFile.end() && kept->second.stamp == *stamp) {
            result.value = kept->second.document;
            return result;
        }
    }
    AssetResult<nlohmann::json> loaded = LoadJson(path);
    if (!loaded.ok()) {
        result.error = std::move(loaded.error);
        return result;
    }
    result.value = std::make_shared<const nlohmann::json>(std::move(loaded.value));
    if (stamp) shared.byFile.insert_or_assign(file->string(), SharedJson{*stamp, result.value});
    return result;
}

std::shared_ptr<AssetRequest> Assets::LoadTextAsync(std::string_view path) {
    return Enqueue(std::make_shared<AssetRequest>(AssetRequest::Token{}, std::string(path), AssetRequest::Kind::Text));
}

std::shared_ptr<AssetRequest> Assets::LoadJsonAsync(std::string_view path) {
    return Enqueue(std::make_shared<AssetRequest>(AssetRequest::Token{}, std::string(path), AssetRequest::Kind::Json));
}

void Assets::PumpAsync() {
    AssetsState& state = State();
    if (!state.anyFinished.load(std::memory_order_acquire)) return;
    std::vector<Job> done;
    {
        std::lock_guard lock(state.mutex);
        state.anyFinished.store(false, std::memory_order_relaxed);
        done.swap(state.finished);
        state.outstanding.fetch_sub(static_cast<int>(done.size()), std::memory_order_release);
    }
    // Outside the lock: callbacks may start new loads.
    for (Job& job : done) job.request->Complete(std::move(job.text), std::move(job.json));
}

bool Assets::AsyncPending() { return State().outstanding.load(std::memory_order_acquire) > 0; }

void Assets::WaitUntilWorkerIdle() {
    AssetsState& state = State();
    std::unique_lock lock(state.mutex);
    state.idle.wait(lock, [&state] { return (state.queued.empty() && !state.busy) || !state.worker.joinable(); });
}

void Assets::Shutdown() { State().Stop(); }

}  // namespace engine
