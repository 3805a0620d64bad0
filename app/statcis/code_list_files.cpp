#include "statcis/code_list_files.h"

#include "statcis/csv_reader.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace crk::statcis {

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The file "<name>.csv" of the folder, its name compared without regard to case.
std::optional<std::filesystem::path> findFile(const std::filesystem::path& folder, std::string_view name) {
    const auto wanted = lowerAscii(std::string(name) + ".csv");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && lowerAscii(entry.path().filename().string()) == wanted) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        throw std::runtime_error(file.filename().string() + ": súbor sa nedá prečítať");
    }
    return text.str();
}

void appendStrings(std::string& json, const std::vector<std::string>& values) {
    json += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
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
    if (!std::filesystem::is_directory(folder)) {
        throw std::runtime_error(folder.string() + ": priečinok neexistuje");
    }
    std::string json = "{";
    for (std::size_t i = 0; i < codeLists.size(); ++i) {
        const auto file = findFile(folder, codeLists[i]);
        if (!file) {
            throw std::runtime_error("chýba súbor " + std::string(codeLists[i]) + ".csv");
        }
        const auto source = file->filename().string();
        CsvTable table;
        try {
            table = parseCsv(readFile(*file));
        } catch (const CsvError& error) {
            throw std::runtime_error(source + ", " + error.what());
        }
        json += (i == 0 ? "" : ",") + jsonString(codeLists[i]) + ":{\"source\":" + jsonString(source) +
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
