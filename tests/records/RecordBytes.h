#pragma once
// Byte images of binary records for tests, built field by field at their file offsets and independent of the
// record structs under test: integers and IEEE values are laid out little-endian by shifting, not by copying
// memory. MemFile turns an image into an open stream and back.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

class RecordBytes {
public:
    explicit RecordBytes(std::size_t size = 0) : bytes_(size, 0) {}

    // Writes v at offset, growing the image as needed.
    template <class T>
    requires std::is_arithmetic_v<T> RecordBytes& put(std::size_t offset, T v) {
        putBits(offset, toBits(v), sizeof(T));
        return *this;
    }
    template <class T>
    requires std::is_arithmetic_v<T> T get(std::size_t offset)
    const {
        if (offset + sizeof(T) > bytes_.size()) throw std::out_of_range("RecordBytes::get");
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= std::uint64_t{bytes_[offset + i]} << (8 * i);
        return fromBits<T>(bits);
    }
    // Raw characters, no terminator.
    RecordBytes& putText(std::size_t offset, std::string_view text) {
        grow(offset + text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes_[offset + i] = static_cast<unsigned char>(text[i]);
        return *this;
    }
    RecordBytes& fill(std::size_t offset, std::size_t n, unsigned char b) {
        grow(offset + n);
        for (std::size_t i = 0; i < n; ++i)
            bytes_[offset + i] = b;
        return *this;
    }
    RecordBytes& randomize(std::size_t offset, std::size_t n, std::mt19937& rng) {
        grow(offset + n);
        std::uniform_int_distribution<int> byte(0, 255);
        for (std::size_t i = 0; i < n; ++i)
            bytes_[offset + i] = static_cast<unsigned char>(byte(rng));
        return *this;
    }
    RecordBytes& append(const std::vector<unsigned char>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    RecordBytes& append(const RecordBytes& more) { return append(more.bytes()); }

    const std::vector<unsigned char>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    template <class T> static std::uint64_t toBits(T v) {
        if constexpr (std::is_same_v<T, float>)
            return std::bit_cast<std::uint32_t>(v);
        else if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<std::uint64_t>(v);
        else
            return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(v));
    }
    template <class T> static T fromBits(std::uint64_t bits) {
        if constexpr (std::is_same_v<T, float>)
            return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        else if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<double>(bits);
        else
            return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
    void putBits(std::size_t offset, std::uint64_t bits, std::size_t n) {
        grow(offset + n);
        for (std::size_t i = 0; i < n; ++i)
            bytes_[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    void grow(std::size_t n) {
        if (bytes_.size() < n) bytes_.resize(n, 0);
    }

    std::vector<unsigned char> bytes_;
};

// An anonymous binary stream: opened on an image to be read from its start, or empty to collect writes.
class MemFile {
public:
    MemFile() : f_(std::tmpfile()) {
        if (!f_) throw std::runtime_error("tmpfile");
    }
    explicit MemFile(const std::vector<unsigned char>& bytes) : MemFile() {
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
            throw std::runtime_error("tmpfile write");
        std::rewind(f_);
    }
    explicit MemFile(const RecordBytes& image) : MemFile(image.bytes()) {}
    ~MemFile() { std::fclose(f_); }
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;

    std::FILE* get() const { return f_; }
    // Everything in the stream, from its start; the position is left at the end.
    std::vector<unsigned char> contents() const {
        std::fflush(f_);
        std::rewind(f_);
        std::vector<unsigned char> all;
        for (int c; (c = std::fgetc(f_)) != EOF;)
            all.push_back(static_cast<unsigned char>(c));
        return all;
    }
    // Bytes not yet read.
    long remaining() const {
        const long pos = std::ftell(f_);
        std::fseek(f_, 0, SEEK_END);
        const long end = std::ftell(f_);
        std::fseek(f_, pos, SEEK_SET);
        return end - pos;
    }

private:
    std::FILE* f_;
};
