/*
 * Gathers the code-list CSV files of one folder into a single JSON document. codeListDocument
 * holds the folder open and, for each list name, looks up the entry, reads it, parses it and
 * appends its columns and rows. The lookup has to come first, because it returns the spelling on
 * disk that the reading then opens. The first problem ends the work with an exception, so a
 * partial document is never returned.
 */
#include "statcis/code_list_files.h"

#include "statcis/csv_reader.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace crk::statcis {

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The CSV folder, opened once: every file is looked up and opened relative to it, so a folder
// renamed or replaced meanwhile changes nothing about which files are read.
class CsvFolder {
public:
    explicit CsvFolder(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // When the constructor throws, the destructor does not run, so close is never called with
        // a negative descriptor.
        if (fd_ < 0) {
            throw std::runtime_error(folder.string() + ": priečinok neexistuje");
        }
    }
    ~CsvFolder() { ::close(fd_); }
    CsvFolder(const CsvFolder&) = delete;
    CsvFolder& operator=(const CsvFolder&) = delete;

    // The name of the entry "<name>.csv", compared without regard to case, whatever kind it is.
    std::optional<std::string> find(std::string_view name) const {
        const auto wanted = lowerAscii(std::string(name) + ".csv");
        // closedir closes the descriptor it was given, so the listing works on a duplicate and fd_
        // stays usable for later calls. The duplicate shares its read position with fd_; without
        // the rewind, the next lookup would start where the previous one stopped.
        const int fd = ::dup(fd_);
        DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
        if (dir == nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            throw std::runtime_error(std::string("priečinok sa nedá čítať: ") + std::strerror(errno));
        }
        ::rewinddir(dir);
        std::optional<std::string> found;
        while (const dirent* entry = ::readdir(dir)) {
            // With both "Obce.csv" and "obce.CSV" present, the one the directory lists first is
            // taken.
            if (lowerAscii(entry->d_name) == wanted) {
                found = entry->d_name;
                break;
            }
        }
        ::closedir(dir);
        return found;
    }

    // The whole text of a regular file of the folder. A symbolic link, a folder, a device or a pipe
    // is refused without being read (it could lead to a file the caller may not read), and so is a
    // file of another user with further hard links.
    std::string read(const std::string& name) const {
        // O_NOFOLLOW makes a symbolic link fail with ELOOP, which gets its own message below.
        // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOCTTY keeps
        // a terminal from becoming the controlling one.
        const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            throw std::runtime_error(name + ": " +
                                     (errno == ELOOP
                                          ? std::string("symbolický odkaz sa nečíta, zadajte súbor")
                                          : "súbor sa nedá otvoriť: " + std::string(std::strerror(errno))));
        }
        struct stat st {};
        // The check is made on the open descriptor, so it concerns the same file that is read
        // afterwards, even if the name is replaced meanwhile.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw std::runtime_error(name + ": nie je obyčajný súbor");
        }
        if (st.st_nlink > 1 && st.st_uid != ::geteuid()) {
            ::close(fd);
            throw std::runtime_error(name + ": súbor iného používateľa s ďalšími pevnými odkazmi sa nečíta");
        }
        std::string text;
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        // close may change errno, so the value from read is kept for the message.
        const int readErrno = errno;
        ::close(fd);
        if (n < 0) {
            throw std::runtime_error(name + ": súbor sa nedá prečítať: " + std::strerror(readErrno));
        }
        return text;
    }

private:
    int fd_;
};

void appendStrings(std::string& json, const std::vector<std::string>& values) {
    json += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The comma goes before every value but the first; an empty list gives [].
        json += (i == 0 ? "" : ",") + jsonString(values[i]);
    }
    json += ']';
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            json += "\\u00";
            json += hex[byte >> 4];
            json += hex[byte & 0x0f];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string codeListDocument(const std::filesystem::path& folder) {
    const CsvFolder files(folder);
    std::string json = "{";
    for (std::size_t i = 0; i < codeLists.size(); ++i) {
        const auto source = files.find(codeLists[i]);
        if (!source) {
            throw std::runtime_error("chýba súbor " + std::string(codeLists[i]) + ".csv");
        }
        const std::string text = files.read(*source);
        CsvTable table;
        try {
            table = parseCsv(text);
        } catch (const CsvError& error) {
            // The parser is given just the text, so the file name is added here.
            throw std::runtime_error(*source + ", " + error.what());
        }
        json += (i == 0 ? "" : ",") + jsonString(codeLists[i]) + ":{\"source\":" + jsonString(*source) +
                ",\"columns\":";
        appendStrings(json, table.header);
        json += ",\"rows\":[";
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            json += (r == 0 ? "[" : ",[") + std::to_string(table.rows[r].line) + ",";
            appendStrings(json, table.rows[r].fields);
            json += ']';
        }
        json += "]}";
    }
    return json + "}";
}

} // namespace crk::statcis
