/*
 * Gives one test an assets tree it can break without touching the real one. The constructor copies
 * the whole tree into a temporary folder and the destructor deletes it. Set and Remove each hand a
 * small change to Edit, which parses one catalogue, applies the change and rewrites the file
 * through WriteText, so an edit is on disk when the call returns.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

// A copy of the shipped assets in a private temporary folder, whose catalogues one test case edits.
class DataCopy {
public:
    // The process id keeps concurrent test runs from different build folders apart.
    explicit DataCopy(const std::string& name)
        : root_(std::filesystem::temp_directory_path() /
                ("morvane_data_" + std::to_string(getpid()) + "_" + name)) {
        // A leftover folder of the same name must go first: without an overwrite option, the copy
        // fails on files that already exist.
        std::filesystem::remove_all(root_);
        std::filesystem::copy(MORVANE_SOURCE_ASSETS, root_, std::filesystem::copy_options::recursive);
    }
    ~DataCopy() { std::filesystem::remove_all(root_); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    // The catalogues' folder, and the asset folder holding it.
    std::string Dir() const { return (root_ / "data").string(); }
    std::string AssetsDir() const { return root_.string(); }

    void Set(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
        Edit(file, [&](nlohmann::json& doc) { doc[nlohmann::json::json_pointer(pointer)] = value; });
    }
    void Remove(const std::string& file, const std::string& pointer) {
        Edit(file, [&](nlohmann::json& doc) {
            const nlohmann::json::json_pointer path(pointer);
            // "/items/2" splits into the parent "/items" and the last token "2". Erasing an array
            // element moves later ones down, so remove several from the highest index.
            nlohmann::json& parent = doc[path.parent_pointer()];
            if (parent.is_array()) {
                parent.erase(static_cast<size_t>(std::stoul(path.back())));
            } else {
                parent.erase(path.back());
            }
        });
    }
    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream(root_ / "data" / file) << text;
    }
    void Delete(const std::string& file) { std::filesystem::remove(root_ / "data" / file); }

private:
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        std::ifstream in(root_ / "data" / file);
        // Throws on malformed JSON, so a file broken through WriteText cannot be edited
        // afterwards.
        nlohmann::json doc = nlohmann::json::parse(in);
        change(doc);
        WriteText(file, doc.dump(2));
    }

    std::filesystem::path root_;
};
