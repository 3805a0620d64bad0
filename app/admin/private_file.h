#pragma once

#include <cstddef>
#include <filesystem>
#include <streambuf>
#include <string>
#include <string_view>

// A file that this process created itself, readable and writable by its owner only from its first
// byte, written and read through the one descriptor that created it: never a file or link that was
// waiting at a name for us. It has no name until publish() links it, complete and on disk, at its
// destination (refusing any file or link already there); an unpublished file leaves nothing behind.
namespace crk::admin {

class PrivateFile {
public:
    // A new file in the folder that will hold it (the folder is opened once, and the file is made and
    // later published relative to that open folder). Throws Error with a Slovak message.
    explicit PrivateFile(const std::filesystem::path& folder);
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    void write(std::string_view bytes);
    // Reads from the current position; 0 at the end.
    std::size_t read(char* buffer, std::size_t size);
    void seek(std::size_t offset);
    std::size_t size() const;

    // Flushes the file and gives it the name (a plain name in the folder); an existing file or link
    // of that name is refused (the backup is never written over anything), and the folder is flushed
    // too so that the name survives a crash.
    void publish(const std::string& name);

private:
    std::string where_; // the folder, for messages
    int folder_{-1};
    int fd_{-1};
    std::string temporaryName_; // only where the file system cannot make a file without a name
};

// The first bytes of a private file, up to end, as a stream.
class PrivateFileReader : public std::streambuf {
public:
    PrivateFileReader(PrivateFile& file, std::size_t end) : file_(file), left_(end) { file_.seek(0); }

protected:
    int_type underflow() override;

private:
    PrivateFile& file_;
    std::size_t left_;
    char buffer_[65536];
};

// Refuses (Error with a Slovak message) when anything, a file or a link, stands at the path.
void requireNothingAt(const std::filesystem::path& path);

} // namespace crk::admin
