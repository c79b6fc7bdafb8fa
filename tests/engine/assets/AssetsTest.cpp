/*
 * Checks path lookup, text and JSON loading, the shared document cache and background requests of
 * the static Assets service against real files in a temporary folder. The roots and the worker
 * belong to the service and not to a test, so the fixture sets them up before a test body and
 * takes them down after it. Tests write files under one or both roots and then compare what the
 * lookup, the loaders or a request report. Background tests follow a fixed order: make the
 * request, wait until the worker is idle, pump, then read the result. Without the wait, the
 * outcome of a pump would depend on thread timing.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Two asset roots in a fresh temporary folder, and a file beside them that no asset path may reach.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in this string's own buffer, so the pattern must
        // be writable and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "rr-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _first = _dir / "roots" / "first";
        _second = _dir / "roots" / "second";
        // The file lies directly beside both roots, so "../secret" would reach it from either one
        // if parent steps were followed.
        Write(_dir / "roots" / "secret.json", "{\"secret\":true}");
        Assets::SetRoots({_first, _second});
    }

    void TearDown() override {
        // The worker is stopped before the roots are cleared and the folder is deleted, so no
        // background read is still running while its files disappear.
        Assets::Shutdown();
        Assets::SetRoots({});
        // With an error code remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // Creates missing parent folders and replaces an existing file. Binary mode keeps line ends as
    // given, and the temporary stream closes at the end of its statement, so the bytes can be read
    // back by the next line of a test.
    static void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path _dir, _first, _second;
};

TEST_F(AssetsTest, ResolveSearchesRootsInOrderAndTriesKnownExtensions) {
    Write(_first / "ConfigData/Conf_Rune.json", "[]");
    Write(_second / "ConfigData/Conf_Rune.json", "[]");
    Write(_second / "Audio/BGM/battle.wav", "RIFF");
    Write(_first / "Sprites/Runes.png", "png");
    Write(_first / "Sprites/Runes.json", "{}");
    // A folder in the first root has the same name as the asset. The lookup must pass over it and
    // go on to the .json file in the second root.
    fs::create_directories(_first / "View/DialogView/SettingDialogView");
    Write(_second / "View/DialogView/SettingDialogView.json", "{}");
    // Bait for the "Anim/Hit.wav" case: if .json were appended to a path that already ends in a
    // known extension, this file would be found and the case would fail.
    Write(_first / "Anim/Hit.wav.json", "{}");
    Write(_first / "Text/notes.v2.txt", "notes");

    struct Case {
        const char* path;
        fs::path expected;  // empty: not found
    };
    const std::vector<Case> cases = {
        {"ConfigData/Conf_Rune", _first / "ConfigData/Conf_Rune.json"},      // first root wins
        {"ConfigData/Conf_Rune.json", _first / "ConfigData/Conf_Rune.json"},
        {"Audio/BGM/battle.wav", _second / "Audio/BGM/battle.wav"},          // falls through to the second root
        {"Audio/BGM/battle", _second / "Audio/BGM/battle.wav"},
        {"Sprites/Runes", _first / "Sprites/Runes.json"},                    // .json before .png
        {"View/DialogView/SettingDialogView", _second / "View/DialogView/SettingDialogView.json"},  // not the folder
        {"Text/notes.v2", _first / "Text/notes.v2.txt"},                     // a dot is not an extension
        {"Anim/Hit.wav", {}},                                                // a known extension is never extended
        {"ConfigData/Conf_Missing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<fs::path> found = Assets::Resolve(c.path);
        // An empty expected path stands for "not found", so those cases check only that there is
        // no result.
        if (c.expected.empty()) {
            EXPECT_FALSE(found.has_value());
        } else {
            // ASSERT leaves the test here when nothing was found, since the next line would
            // otherwise dereference an empty optional.
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, c.expected);
        }
    }
}

TEST_F(AssetsTest, PathsThatCouldLeaveTheRootsAreRefused) {
    Write(_first / "ConfigData/Conf_Rune.json", "[]");
    const std::string absolute = (_dir / "roots" / "secret.json").string();
    // Several entries would name a real file if they were normalised first:
    // "ConfigData//Conf_Rune" and "./ConfigData/Conf_Rune" both lead to the rune file. They must
    // be refused as written. The last entry needs its explicit length of 26 (20 characters, the
    // zero byte, 5 for ".json"), because a plain literal would end at the zero and become the
    // valid path.
    const std::vector<std::string> paths = {
        "",
        absolute,
        "/ConfigData/Conf_Rune",
        "../secret",
        "../secret.json",
        "ConfigData/../../secret",
        "ConfigData/..",
        "ConfigData\\Conf_Rune",
        "..\\secret",
        "C:/secret",
        "ConfigData//Conf_Rune",
        "./ConfigData/Conf_Rune",
        "ConfigData/./Conf_Rune",
        "ConfigData/",
        std::string("ConfigData/Conf_Rune\0.json", 26),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Assets::Resolve(path).has_value());
        AssetResult<std::string> text = Assets::LoadText(path);
        EXPECT_FALSE(text.ok());
        // The wording matters: a refused path must be told apart from one that was looked up and
        // not found, which gives a different message.
        EXPECT_NE(text.error.find("资源路径无效"), std::string::npos) << text.error;
        EXPECT_TRUE(text.value.empty());
        EXPECT_FALSE(Assets::LoadJson(path).ok());
    }
    // The same asset under a clean path is found: the refusals are not a broken lookup.
    EXPECT_TRUE(Assets::LoadText("ConfigData/Conf_Rune").ok());
}

TEST_F(AssetsTest, MissingAssetErrorNamesThePathAndTheRoots) {
    for (const char* path : {"View/Missing/ThingView", "Audio/BGM/none.wav"}) {
        SCOPED_TRACE(path);
        AssetResult<std::string> text = Assets::LoadText(path);
        ASSERT_FALSE(text.ok());
        // rfind with start position 0 can match only at the very beginning, so this tests that the
        // message starts with the text and the requested path.
        EXPECT_EQ(text.error.rfind(std::string("找不到资源: ") + path, 0), 0u) << text.error;
        // The second root is the last one searched, so its presence shows that the message covers
        // more than the first place tried.
        EXPECT_NE(text.error.find(_second.string()), std::string::npos) << text.error;
        AssetResult<nlohmann::json> json = Assets::LoadJson(path);
        ASSERT_FALSE(json.ok());
        EXPECT_NE(json.error.find(path), std::string::npos) << json.error;
    }
}

TEST_F(AssetsTest, LoadTextReturnsTheExactBytes) {
    // The explicit length carries the string past the zero byte in its middle, where a plain
    // literal would stop. The 24 bytes are the 23 written ones plus the literal's own terminator.
    // The \r\n and the multi-byte characters would show a newline or encoding conversion.
    const std::string bytes = std::string("line1\r\nzero\0byte\n\xE7\xAC\xA6\xE6\x96\x87", 24);
    Write(_first / "Data/raw.txt", bytes);
    Write(_first / "Data/empty.txt", "");
    AssetResult<std::string> raw = Assets::LoadText("Data/raw");
    ASSERT_TRUE(raw.ok()) << raw.error;
    EXPECT_EQ(raw.value, bytes);
    // An empty file is a successful load with an empty value, so callers have to look at ok() and
    // not at the text to detect a failure.
    AssetResult<std::string> empty = Assets::LoadText("Data/empty.txt");
    ASSERT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.value.empty());
}

TEST_F(AssetsTest, LoadJsonParsesAndReportsSyntaxErrorsWithPathLineAndByte) {
    Write(_first / "ConfigData/Conf_Good.json", "[{\"m_id\":1,\"m_name\":\"火\"}]");
    AssetResult<nlohmann::json> good = Assets::LoadJson("ConfigData/Conf_Good");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.value.at(0).at("m_id"), 1);
    EXPECT_EQ(good.value.at(0).at("m_name"), "火");

    // The ']' of line 3 is byte 20 of the file (counted from 1), column 8.
    Write(_first / "ConfigData/Conf_Bad.json", "{\n  \"a\": 1,\n  \"b\": ]\n}");
    AssetResult<nlohmann::json> bad = Assets::LoadJson("ConfigData/Conf_Bad");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("ConfigData/Conf_Bad"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("第3行第8列"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("字节 20"), std::string::npos) << bad.error;
    EXPECT_TRUE(bad.value.is_null());

    const std::vector<std::pair<std::string, std::string>> broken = {
        {"", "第1行"},
        {"{\"a\":", "第1行"},
        {"{} ]", "第1行第4列"},
        {"[1,\n2,\n\"\xFF\"]", "第3行"},
        // The parser would skip a byte-order mark that other tools reject: one way to read a file.
        {"\xEF\xBB\xBF[1]", "字节顺序标记"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         "嵌套超过64层"},
    };
    for (const auto& [text, where] : broken) {
        SCOPED_TRACE(text);
        Write(_first / "Bad/doc.json", text);
        AssetResult<nlohmann::json> result = Assets::LoadJson("Bad/doc");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find("JSON解析失败: Bad/doc"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(where), std::string::npos) << result.error;
        // A byte position is required for all of these texts, including the empty one and those
        // refused for a rule beyond plain syntax.
        EXPECT_NE(result.error.find("字节 "), std::string::npos) << result.error;
    }
}

TEST_F(AssetsTest, SharedJsonIsParsedOnceWhileTheFileIsUnchanged) {
    Write(_first / "View/Panel.json", R"({"name":"Panel"})");
    AssetResult<std::shared_ptr<const nlohmann::json>> first = Assets::LoadJsonShared("View/Panel");
    ASSERT_TRUE(first.ok()) << first.error;
    AssetResult<std::shared_ptr<const nlohmann::json>> again = Assets::LoadJsonShared("View/Panel.json");
    ASSERT_TRUE(again.ok()) << again.error;
    // Both spellings lead to the same file, so the same object must come back. The first result is
    // still held here, so a second document could not have reused its address by chance.
    EXPECT_EQ(first.value.get(), again.value.get());

    // An edited file is read again; the old document stays valid for whoever holds it.
    Write(_first / "View/Panel.json", R"({"name":"Panel2"})");
    // The new text is one byte longer than the old (17 against 16), so the edit shows in the file
    // size even if both writes get the same timestamp.
    AssetResult<std::shared_ptr<const nlohmann::json>> edited = Assets::LoadJsonShared("View/Panel");
    ASSERT_TRUE(edited.ok()) << edited.error;
    EXPECT_EQ(edited.value->at("name"), "Panel2");
    EXPECT_EQ(first.value->at("name"), "Panel");

    Write(_first / "View/Broken.json", "{");
    EXPECT_FALSE(Assets::LoadJsonShared("View/Broken").ok());
    Write(_first / "View/Broken.json", "{}");
    EXPECT_TRUE(Assets::LoadJsonShared("View/Broken").ok()) << "a failure is not kept";
}

TEST_F(AssetsTest, AsyncLoadCompletesInTheNextPumpAfterTheWorkerFinished) {
    Write(_first / "ConfigData/Conf_Rune.json", "[{\"m_id\":7}]");
    const std::thread::id mainThread = std::this_thread::get_id();
    int calls = 0;
    std::shared_ptr<AssetRequest> request = Assets::LoadJsonAsync("ConfigData/Conf_Rune");
    // The callback captures locals by reference, so it has to run before this test returns. It
    // receives the same object as the caller's handle, not a copy.
    request->OnCompleted([&](const AssetRequest& done) {
        ++calls;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(done.IsDone());
        EXPECT_EQ(&done, request.get());
    });

    // The worker has read and parsed the file, but nothing reaches the main thread before a pump.
    Assets::WaitUntilWorkerIdle();
    EXPECT_FALSE(request->IsDone());
    // Asking an unfinished request for its document gives a result that is not ok; it neither
    // waits nor delivers early.
    EXPECT_FALSE(request->Json().ok());
    EXPECT_EQ(calls, 0);

    Assets::PumpAsync();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(request->Json().ok()) << request->Json().error;
    EXPECT_EQ(request->Json().value.at(0).at("m_id"), 7);
    // A JSON request keeps the raw text beside the parsed document.
    EXPECT_EQ(request->Text().value, "[{\"m_id\":7}]");

    // A further pump must not deliver a finished request again, so the count stays at 1.
    Assets::PumpAsync();
    EXPECT_EQ(calls, 1);

    // A callback added to a finished request runs at once.
    request->OnCompleted([&](const AssetRequest&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetsTest, RequestMadeDuringAPumpCompletesOnlyInALaterPump) {
    Write(_first / "a.txt", "A");
    Write(_first / "b.txt", "B");
    std::shared_ptr<AssetRequest> second;
    std::shared_ptr<AssetRequest> first = Assets::LoadTextAsync("a");
    first->OnCompleted([&second](const AssetRequest&) {
        second = Assets::LoadTextAsync("b");
        // Even when the worker is done before this frame's pump returns.
        Assets::WaitUntilWorkerIdle();
    });
    // This wait makes "a" ready for the coming pump. The wait inside the callback does the same
    // for "b" while that pump is still running, so only the pump boundary can explain why "b" is
    // not done afterwards.
    Assets::WaitUntilWorkerIdle();
    Assets::PumpAsync();
    ASSERT_TRUE(first->IsDone());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDone());
    Assets::PumpAsync();
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(second->Text().value, "B");
}

TEST_F(AssetsTest, AsyncLoadsCompleteInRequestOrderWithTheSyncErrors) {
    Write(_first / "Data/good.json", "{\"n\":1}");
    Write(_first / "Data/bad.json", "{\"n\":");
    Write(_first / "Data/plain.txt", "plain");
    std::vector<std::string> order;
    std::vector<std::shared_ptr<AssetRequest>> requests = {
        Assets::LoadJsonAsync("Data/good"), Assets::LoadJsonAsync("Data/bad"),
        Assets::LoadJsonAsync("Data/missing"), Assets::LoadTextAsync("../secret"),
        Assets::LoadTextAsync("Data/plain"),
    };
    for (auto& request : requests)
        request->OnCompleted([&order](const AssetRequest& done) { order.push_back(done.Path()); });
    // Good, broken, missing and refused requests are delivered by one pump, and a failed one keeps
    // its place in the order.
    Assets::WaitUntilWorkerIdle();
    Assets::PumpAsync();

    EXPECT_EQ(order, (std::vector<std::string>{"Data/good", "Data/bad", "Data/missing", "../secret", "Data/plain"}));
    EXPECT_TRUE(requests[0]->Json().ok());
    // Comparing whole messages holds the background path to the same wording as the direct call
    // for a syntax error, a missing file and a refused path.
    EXPECT_EQ(requests[1]->Json().error, Assets::LoadJson("Data/bad").error);
    EXPECT_EQ(requests[2]->Json().error, Assets::LoadJson("Data/missing").error);
    EXPECT_EQ(requests[3]->Text().error, Assets::LoadText("../secret").error);
    ASSERT_TRUE(requests[4]->Text().ok());
    EXPECT_EQ(requests[4]->Text().value, "plain");
    // A text request has no document.
    EXPECT_FALSE(requests[4]->Json().ok());
}

TEST_F(AssetsTest, ForgottenRequestsStillCompleteAndReleaseTheirCallbacks) {
    Write(_first / "Data/x.txt", "x");
    auto counter = std::make_shared<int>(0);
    for (int i = 0; i < 20; ++i) {
        // The handle is a temporary that dies with this statement, so the service itself must keep
        // the request alive until it is delivered. Even values of i ask for a missing file, odd
        // ones for an existing file: ten of each.
        Assets::LoadTextAsync(i % 2 ? "Data/x" : "Data/none")->OnCompleted([counter](const AssetRequest&) { ++*counter; });
    }
    Assets::WaitUntilWorkerIdle();
    Assets::PumpAsync();
    EXPECT_EQ(*counter, 20);
    // Each callback held its own copy of the pointer. A count of 1 means that all 20 copies were
    // destroyed after delivery.
    EXPECT_EQ(counter.use_count(), 1);
}

TEST_F(AssetsTest, QueuedRequestsKeepTheRootsTheyWereMadeWith) {
    Write(_first / "Data/which.txt", "first");
    Write(_second / "Data/which.txt", "second");
    std::shared_ptr<AssetRequest> request = Assets::LoadTextAsync("Data/which");
    // The roots change while the request is outstanding. It must still read "first", whether the
    // worker opened the file before or after this line, while a new direct load sees only the
    // second root.
    Assets::SetRoots({_second});
    Assets::WaitUntilWorkerIdle();
    Assets::PumpAsync();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Text().value, "first");
    EXPECT_EQ(Assets::LoadText("Data/which").value, "second");
}

TEST_F(AssetsTest, ShutdownJoinsTheWorkerAndAbandonsUnfinishedRequests) {
    Write(_first / "Data/x.txt", "x");
    auto sentinel = std::make_shared<int>(0);
    std::vector<std::shared_ptr<AssetRequest>> requests;
    // With 200 requests, work is likely still queued when Shutdown is called. Those the worker has
    // already read count as unfinished too, since no pump has delivered them.
    for (int i = 0; i < 200; ++i) {
        requests.push_back(Assets::LoadTextAsync("Data/x"));
        requests.back()->OnCompleted([sentinel](const AssetRequest&) { ++*sentinel; });
    }
    Assets::Shutdown();
    Assets::PumpAsync();
    EXPECT_EQ(*sentinel, 0);
    for (auto& request : requests) EXPECT_FALSE(request->IsDone());
    // The abandoned requests still own their callbacks, and those own copies of the sentinel.
    // Dropping the handles brings the count back to 1 only if the service kept no request for
    // itself.
    requests.clear();
    EXPECT_EQ(sentinel.use_count(), 1);

    // The service works again afterwards.
    std::shared_ptr<AssetRequest> again = Assets::LoadTextAsync("Data/x");
    Assets::WaitUntilWorkerIdle();
    Assets::PumpAsync();
    ASSERT_TRUE(again->IsDone());
    EXPECT_EQ(again->Text().value, "x");
}

}  // namespace
}  // namespace engine
