#pragma once
// Helpers for the configuration tests: capture the error log, and make a temporary copy of the
// shipped content folder in which a test edits one table.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/log/Log.h"

namespace ConfigTest {

inline std::filesystem::path ShippedContentFolder() { return std::filesystem::path(RR_ASSET_DIR) / "ConfigData"; }

// Collects the text of every error-level log message while it lives.
class ErrorLogCapture {
public:
    ErrorLogCapture() {
        _token = engine::Log::AddCallback([this](const engine::LogMessage& message) {
            if (message.level != engine::LogLevel::Error) return;
            std::lock_guard lock(_mutex);
            _errors.push_back(message.text);
        });
    }
    ~ErrorLogCapture() { engine::Log::RemoveCallback(_token); }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::lock_guard lock(_mutex);
        return _errors;
    }

private:
    int _token = 0;
    mutable std::mutex _mutex;
    std::vector<std::string> _errors;
};

// A fresh folder under the system temp folder, removed again with the object.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("rr_config_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    void Write(const std::string& relativePath, const std::string& text) const {
        const std::filesystem::path file = _path / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

// A copy of the shipped content in a temporary folder, with helpers to edit one table.
class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(ShippedContentFolder(), _folder.Path(), std::filesystem::copy_options::recursive);
    }

    const std::filesystem::path& Path() const { return _folder.Path(); }

    nlohmann::json Read(const std::string& table) const {
        std::ifstream in(Path() / (table + ".json"));
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& table, const nlohmann::json& rows) const {
        std::ofstream(Path() / (table + ".json")) << rows.dump(2);
    }
    // Reads the table, lets `edit` change its rows, writes it back.
    void Edit(const std::string& table, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json rows = Read(table);
        edit(rows);
        Write(table, rows);
    }
    // The row whose m_id is `id` (the test fails when there is none).
    static nlohmann::json& Row(nlohmann::json& rows, int id) {
        for (nlohmann::json& row : rows) {
            if (row["m_id"] == id) return row;
        }
        ADD_FAILURE() << "no row with id " << id;
        return rows[0];
    }
    // 1-based position of the row with this id, as error messages count rows.
    static int RowNumber(const nlohmann::json& rows, int id) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]["m_id"] == id) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    void Remove(const std::string& table) const { std::filesystem::remove(Path() / (table + ".json")); }

private:
    TempFolder _folder;
};

}  // namespace ConfigTest
