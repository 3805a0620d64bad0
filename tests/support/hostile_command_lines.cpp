/*
 * Builds random command lines together with the verdict the rules demand for each. next() picks a
 * count, fills the arguments from path(), a connection type and other(), and derives the verdict
 * from the count, the type and an empty first argument, not from what the path leads to. The
 * random choices all go through pick() and one generator, so the seed and the order of calls fix
 * the whole series. makeThingsThatAreNoDictionary() lays out the files and links that many of the
 * paths name.
 */
#include "support/hostile_command_lines.h"

#include <algorithm>
#include <fstream>

namespace crk::test {

namespace {

namespace fs = std::filesystem;

// Spellings of a connection type. The type is a whole number, so "00" and "+1" are 0 and 1.
const std::vector<std::string> typesTaken{"0", "1", "00", "01", "+0", "+1", "-0"};
// Near misses of a whole number 0 or 1: other values, blanks around the digit, other notations, no
// digits, a number too large for 64 bits, and digits outside ASCII.
const std::vector<std::string> typesRefused{
    "-1",           "2",   "1e0", " 0",  "0 ",
    "0x0",          "1.0", "",    "+",   "-",
    "+-1",          "\t1", "1\n", "abc", "99999999999999999999",
    "\xEF\xBC\x90", // a full-width zero
    "\xD9\xA0",     // an Arabic-Indic zero
    "0\xC3",        // a zero and a broken UTF-8 sequence
};

} // namespace

// Creating the subfolder first also creates the folder itself, which the later steps write into.
// Making a link throws when its name is already taken, so this works once for a folder.
void makeThingsThatAreNoDictionary(const fs::path& folder) {
    fs::create_directories(folder / "folder");
    std::ofstream(folder / "text.add") << "poznámky\n";
    fs::create_symlink("/etc/passwd", folder / "passwd.add");
    fs::create_symlink(folder / "missing.add", folder / "nowhere.add");
    fs::create_directory_symlink(folder / "folder", folder / "linked");
}

CommandLineGenerator::CommandLineGenerator(const fs::path& folder, unsigned seed)
    : folder_(folder.string()), rng_(seed) {}

CommandLine CommandLineGenerator::next() {
    // Weighted so that 2 comes up four times and 3 three times in eleven: most lines pass the rule
    // on the count and put the later rules to the test.
    static constexpr int counts[] = {0, 1, 2, 2, 2, 2, 3, 3, 3, 4, 5};
    const int count = counts[pick(std::size(counts))];
    // The count sets the first verdict; the checks below can only turn it to refused, not back.
    CommandLine line{{}, count < 2 || count > 3};
    for (int i = 0; i < count; ++i) {
        if (i != 1) {
            line.args.push_back(i == 0 ? path() : other());
            continue;
        }
        std::string type;
        switch (pick(3)) {
        case 0:
            type = typesTaken[pick(typesTaken.size())];
            break;
        case 1:
            type = junk(1 + pick(8));
            break;
        default:
            type = typesRefused[pick(typesRefused.size())];
        }
        // The text itself is judged, not the case that made it, because junk may happen to spell
        // an accepted type, for example the single byte "0".
        if (std::find(typesTaken.begin(), typesTaken.end(), type) == typesTaken.end()) {
            line.refused = true;
        }
        line.args.push_back(type);
    }
    // The count is tested first because a line without arguments has no args[0]; a count below two
    // is refused already.
    if (count >= 2 && line.args[0].empty()) {
        line.refused = true;
    }
    return line;
}

// Gives 0 to n - 1, each equally likely. n must be at least 1, since n - 1 would wrap round for 0.
// The distribution's method is the standard library's own, so a seed repeats its series only with
// the same library.
std::size_t CommandLineGenerator::pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
}

// Bytes 1..255: anything but NUL, which no argument can hold.
std::string CommandLineGenerator::junk(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>(1 + pick(255));
    }
    return text;
}

std::string CommandLineGenerator::path() {
    // Some literals are split after a hex escape because the escape takes in all hex digits that
    // follow: in "\x7Fec" the "ec" would become part of the number.
    const std::vector<std::string> inside{
        "folder",
        "folder/",
        "passwd.add",
        "nowhere.add",
        "linked",
        "linked/",
        "linked/Obec.add",
        "linked/../text.add",
        "text.add",
        "..",
        ".",
        "../" + fs::path(folder_).filename().string() + "/text.add",
        "folder/../text.add",
        "Obec.add",
        "Obec Veľký Šariš.add",
        "O'Brien \"x\".add",
        "a;b.add",
        "Obec.add;",
        ";",
        ";Obec.add",
        "Obec.add;../../x",
        "nový/priečinok/Obec.add",
        "Obec.add ",
        "Ob\nec.add",
        "Ob\x7F"
        "ec.add",
        "Ob\xE9"
        "c.add",
        "Ob\xC0\x80"
        "c.add", // an overlong form
        "Ob\xED\xA0\x80"
        "c.add", // a surrogate
        "Ob\xF4\x90\x80\x80"
        "c.add", // above U+10FFFF
        "Obec.add\xC5",
        "..\\..\\Obec.add",
        "C:\\Obec.add",
    };
    // Of eight equal chances four fall to the default, so half of the paths lead into the prepared
    // folder.
    switch (pick(8)) {
    case 0:
        return "";
    case 1: // a huge argument, a long name or a deep path
        switch (pick(3)) {
        case 0:
            return std::string(1000 + pick(120'000), 'a');
        case 1:
            // With ".add" the name has 204 to 403 bytes, on both sides of the 255 that Linux file
            // systems usually allow.
            return folder_ + "/" + std::string(200 + pick(200), 'n') + ".add";
        default: {
            std::string deep = folder_;
            // 400 to 2199 levels of two bytes each add 800 to 4398 bytes, so the path can fall on
            // either side of Linux's limit of 4096.
            for (std::size_t i = 0, n = 400 + pick(1800); i < n; ++i) {
                deep += "/d";
            }
            return deep + "/Obec.add";
        }
        }
    case 2:
        return junk(1 + pick(300));
    case 3: { // relative to the working folder, or a system path that is no dictionary
        static const std::vector<std::string> elsewhere{
            "Obec.add",    "../Obec.add",    "./",       "/",     "/dev/null",
            "/etc/passwd", "/proc/self/exe", "-reverse", "--help"};
        return elsewhere[pick(elsewhere.size())];
    }
    default: {
        std::string p = folder_ + "/" + inside[pick(inside.size())];
        // One path in four gets a ";" and junk behind it.
        if (pick(4) == 0) {
            p += ";" + junk(1 + pick(20));
        }
        return p;
    }
    }
}

std::string CommandLineGenerator::other() {
    switch (pick(4)) {
    case 0:
        return "";
    case 1:
        return junk(1 + pick(100));
    case 2:
        return std::string(pick(50'000), 'f');
    default:
        return "Korlan";
    }
}

} // namespace crk::test
