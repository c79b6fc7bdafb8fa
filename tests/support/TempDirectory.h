#pragma once
// A fresh, empty folder for one test, removed when the test ends. Its name carries the test's
// name and the process id, so test programs run in parallel never share one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TempDirectory {
public:
    explicit TempDirectory(const std::string& tag = "runereel") {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = tag + "-" + std::to_string(::getpid());
        if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
