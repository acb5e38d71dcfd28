#pragma once
// A fresh folder per test, removed with everything in it when the object goes.

#include <filesystem>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Path of a file inside, as text; with a trailing separator when name is empty.
    std::string file(const std::string& name) const;

    std::vector<unsigned char> read(const std::string& name) const;
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};
