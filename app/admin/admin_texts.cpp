/*
 * Turns names, paths, counts and reasons into Slovak messages for the administration commands. The
 * functions keep no state and do no input or output: each copies its arguments into a new
 * std::string, so the result outlives the views passed in, and the caller picks the stream and
 * adds the line end. Arguments go in unchanged, except in linkNotStarted and in the three lines
 * that describe a difference, which first pass them through visiblePath. A reason or message that
 * comes from elsewhere stands last with no full stop after it, since it brings its own ending.
 */
#include "admin/admin_texts.h"

#include "core/creation_texts.h"

#include <array>
#include <cstdint>
#include <utility>

namespace crk::admin::texts {

// The header's extern declaration gives this constant external linkage; a namespace-scope const
// would otherwise be private to this source file. The raw string begins right after its opening
// parenthesis and ends with a line break, so it prints without a blank first line and needs no
// line end added. The seven days named for archive --now are typed in by hand, while backUpNow
// reads fullBackupEveryDays: change both together.
const std::string_view help =
    R"(crkorlan-admin <príkaz> <databáza> [voľby]: správa databázy registra obyvateľov

  start <databáza> [--user MENO] [--port PORT [--listen ADRESA]]
                                    spustí lokálny server databázy a servery prepojených databáz,
                                    nechá ich bežať a vypíše reťazec pripojenia pre psql a iných klientov;
                                    s --port počúva server aj na TCP porte na 127.0.0.1 (JDBC, ODBC),
                                    s --listen na inej adrese (dosiahnuteľnej z iných počítačov)
  stop <databáza> [--force]         zastaví lokálny server databázy; kým sú pripojení klienti, len s --force
  status <databáza>                 či server beží, kto je pripojený, veľkosť databázy, stav archívu
  run <databáza> [--user MENO] [--port PORT [--listen ADRESA]]
                                    ako start, ale v popredí; pri SIGTERM alebo SIGINT server zastaví
  verify <databáza>                 porovná databázu s tým, čo vytvoria skripty programu; vypíše každý rozdiel
  backup <databáza> <súbor>         zálohuje databázu do jedného súboru (aj s používateľmi a ich právami)
  restore <súbor> <nová databáza> [--remote]
                                    obnoví zálohu do novej databázy (s --remote na vzdialený server)
  archive <databáza> <úložisko>     nastaví nepretržitý archív lokálnej databázy (pgBackRest) do priečinka
                                    úložiska a urobí prvú úplnú zálohu
  archive <databáza> --now          záloha do archívu teraz, aj počas práce klientov (úplná raz za 7 dní,
                                    inak rozdielová)
  recover <databáza> [--until "RRRR-MM-DD HH:MM:SS"]
                                    obnoví databázu z archívu do posledného archivovaného okamihu alebo
                                    k danému okamihu; pôvodný priečinok servera ponechá bokom

Pri vzdialenej databáze start, stop, status a run len vypíšu reťazec pripojenia.
Návratové kódy: 0 hotovo (verify: databáza je úplná), 1 chyba (verify: rozdiely), 2 nesprávne parametre,
3 databáza už existuje, 4 odmietnuté, kým sú pripojení klienti (status: 1, keď archív zlyháva).
)";

std::string linkedDictionaryMissing(std::string_view path) {
    return "Prepojená databáza " + std::string(path) + " neexistuje; jej server sa nespustil.";
}

std::string codeListCopyFailed(std::string_view reason) {
    return "Kópia číselníkov v registri sa neobnovila, register pracuje s doterajšou: " + std::string(reason);
}

std::string linkNotStarted(std::string_view path) {
    // The path appears twice, once in the sentence and once in the command the operator is told to
    // type. It is converted once so that both places show the same text.
    const auto shown = crk::texts::visiblePath(path);
    return "Prepojenie na databázu " + shown +
           " nezaznamenala tvorba databázy; jej server sa nespúšťa ani sa do nej program neprihlasuje. "
           "Ak je to vaša databáza číselníkov, spustite ju sami: crkorlan-admin start " +
           shown;
}

// The arguments are not printed in the order they are passed: database comes last in the call but
// stands inside the parentheses, before since and state. With ("clerk", "psql", "local", "08:15",
// "active", "reg") the line is "  clerk (psql, local, databáza reg) od 08:15, active". All six
// have the same type, so the compiler does not notice two that are swapped.
std::string clientLine(std::string_view user, std::string_view application, std::string_view from,
                       std::string_view since, std::string_view state, std::string_view database) {
    return "  " + std::string(user) + " (" + std::string(application) + ", " + std::string(from) +
           ", databáza " + std::string(database) + ") od " + std::string(since) + ", " + std::string(state);
}

std::string dictionaryLine(std::string_view path, std::string_view database) {
    return "Databáza: " + std::string(path) + " (" + std::string(database) + ")";
}

// socketFolder is read only when running is true; for a stopped server its value has no effect on
// the line.
std::string localServerLine(bool running, std::string_view socketFolder) {
    return running ? "Server: lokálny, beží, soket v " + std::string(socketFolder)
                   : std::string("Server: lokálny, nebeží");
}

std::string remoteServerLine(std::string_view server) {
    return "Server: vzdialený, " + std::string(server);
}

std::string answeredLine(std::string_view host, bool acceptsWrites) {
    return "Odpovedal: " + std::string(host) +
           (acceptsWrites ? ", prijíma zápis"
                          : ", neprijíma zápis (je len na čítanie, napríklad záložný server)");
}

std::string noHostAnswered(std::string_view hosts, std::string_view reason) {
    return "Žiadny server neodpovedal; skúšané: " + std::string(hosts) + ". " + std::string(reason);
}

std::string sizeLine(std::uint64_t bytes) {
    constexpr std::array units{"B", "kB", "MB", "GB", "TB"};
    std::size_t unit = 0;
    double value = static_cast<double>(bytes);
    // A unit is kept until its number reaches 10240, so small sizes keep more digits: 1572864
    // bytes become 1536 kB and stay there, while 15728640 bytes become 15360 kB and then 15 MB.
    // The second condition stops at TB, the last entry, so a larger size only gets a longer number
    // and never reads past the array.
    while (value >= 10240 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    // Adding 0.5 before the cast, which cuts off the fraction, rounds to the nearest whole number:
    // 10752 bytes are 10.5 kB and print as 11 kB, while 10700 bytes print as 10 kB.
    return "Veľkosť: " + std::to_string(static_cast<std::uint64_t>(value + 0.5)) + " " + units[unit];
}

std::string clientsLine(std::size_t count) {
    // The count follows a colon, so one wording fits every number; in a running sentence Slovak
    // would need different noun forms for 1, 2 and 5. stopRefused and brokenLine place their
    // counts the same way.
    return "Pripojení klienti: " + std::to_string(count);
}

std::string connectionLine(std::string_view connectionString) {
    return "Pripojenie: " + std::string(connectionString);
}

std::string notRunning(std::string_view path) {
    return "Server databázy " + std::string(path) + " nebeží.";
}

std::string stopped(std::string_view path) {
    return "Server databázy " + std::string(path) + " zastavený.";
}

// The text tells the operator that the server was not stopped, so it fits only where the refusal
// comes before any attempt to stop it.
std::string stopRefused(std::size_t clients) {
    return "Databázu práve používa pripojených klientov: " + std::to_string(clients) +
           ". Server sa nezastavil; ukončite ich, alebo ho zastavte s voľbou --force.";
}

std::string serverEnded(std::string_view path) {
    return "Server databázy " + std::string(path) + " sa neočakávane ukončil.";
}

std::string referenceFailed(std::string_view reason) {
    return "Porovnávacia databáza sa nedala vytvoriť: " + std::string(reason);
}

namespace {

// A name or value of the catalog as one line of verify's output shows it: whatever a reader or a
// program could take for the end of a line (control characters, the Unicode line and paragraph
// separators, the next-line character) written out, so that a name cannot start a line of its own.
std::string oneLine(std::string_view text) {
    std::string shown = crk::texts::visiblePath(text);
    // These are the UTF-8 bytes of the three characters and the escapes printed for them. Each
    // sequence starts with a lead byte, so in valid UTF-8 a match cannot begin in the middle of
    // another character.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> breaks{
        {{"\xC2\x85", "\\u0085"}, {"\xE2\x80\xA8", "\\u2028"}, {"\xE2\x80\xA9", "\\u2029"}}};
    for (const auto& [found, written] : breaks) {
        // The search resumes behind the inserted escape, not behind the bytes it replaced, because
        // the string has grown. For "a", U+0085, "b" the match is at 1, two bytes become six, and
        // the search goes on at 7, where "b" now stands.
        for (auto at = shown.find(found); at != std::string::npos;
             at = shown.find(found, at + written.size())) {
            shown.replace(at, found.size(), written);
        }
    }
    return shown;
}

} // namespace

// Missing and extra are seen from the reference: this line is for an entry the program's scripts
// create and the database lacks, extraLine for one that only the database has. Key and value both
// go through oneLine, so one difference stays one line of output.
std::string missingLine(std::string_view key, std::string_view expected) {
    return "chýba: " + oneLine(key) + " [" + oneLine(expected) + "]";
}

std::string extraLine(std::string_view key, std::string_view found) {
    return "navyše: " + oneLine(key) + " [" + oneLine(found) + "]";
}

// For an entry present on both sides with different values, the expected one first. When nothing
// needs escaping, ("t.c", "integer", "text") gives "zmenené: t.c: má byť [integer], je [text]";
// swapping the last two arguments would reverse the meaning.
std::string changedLine(std::string_view key, std::string_view expected, std::string_view found) {
    return "zmenené: " + oneLine(key) + ": má byť [" + oneLine(expected) + "], je [" + oneLine(found) + "]";
}

std::string wholeLine(std::string_view path) {
    return "Databáza " + std::string(path) + " je úplná: zodpovedá skriptom programu.";
}

std::string brokenLine(std::string_view path, std::size_t differences) {
    return "Databáza " + std::string(path) +
           " nezodpovedá skriptom programu; rozdielov: " + std::to_string(differences) + ".";
}

// action is meant to be backingUp or restoring from the header; neither ends in a blank, so one is
// added here. With backingUp, "osoby", 3 and 12 the result is "Zálohujem tabuľku osoby (3/12)".
// The numbers are only printed, never divided, so a total of 0 does no harm.
std::string tableProgress(std::string_view action, std::string_view table, std::size_t done,
                          std::size_t total) {
    return std::string(action) + " " + std::string(table) + " (" + std::to_string(done) + "/" +
           std::to_string(total) + ")";
}

std::string backupDone(std::string_view file) {
    return "Záloha uložená do " + std::string(file) + ".";
}

std::string restoreDone(std::string_view path) {
    return "Databáza " + std::string(path) + " obnovená zo zálohy.";
}

std::string targetExists(std::string_view path) {
    return "Databáza " + std::string(path) + " už existuje; obnoví sa len do novej databázy.";
}

std::string notABackup(std::string_view file) {
    return "Súbor " + std::string(file) + " nie je zálohou databázy registra.";
}

std::string toolFailed(std::string_view tool, std::string_view lastLine) {
    return "Program " + std::string(tool) + " zlyhal: " + std::string(lastLine);
}

std::string roleRefused(std::string_view role) {
    return "Rola " + std::string(role) +
           " na serveri už existuje s právami nad serverom; nemôže sa stať používateľom obnovenej databázy.";
}

std::string fileFailed(std::string_view path, std::string_view reason) {
    return "Súbor " + std::string(path) + " sa nedá vytvoriť ani zapísať: " + std::string(reason);
}

std::string destinationTaken(std::string_view path) {
    return "Na mieste " + std::string(path) +
           " už je súbor alebo odkaz; záloha sa nikdy nezapisuje cez existujúci súbor. Zvoľte nový názov.";
}

// A code that does not match cannot tell an altered file from one written under another password,
// so the message names both causes. It also states that nothing was restored, so it may be used
// only before the restore changes anything.
std::string backupRefused(std::string_view file) {
    return "Súbor " + std::string(file) +
           " nie je nezmenenou zálohou tejto databázy: nesúhlasí jeho overovací kód (súbor bol zmenený, "
           "alebo ho zapísal program s iným heslom AdministratorPassword). Nič sa neobnovilo.";
}

std::string membershipRefused(std::string_view member, std::string_view group) {
    return "Záloha žiada členstvo " + std::string(member) + " v " + std::string(group) +
           "; členstvá sa obnovujú len medzi používateľmi a skupinami databázy.";
}

std::string settingRefused(std::string_view setting) {
    return "Záloha žiada nastavenie databázy " + std::string(setting) +
           ", ktoré si používateľ nemôže nastaviť sám; obnova ho odmieta.";
}

std::string grantRefused(std::string_view grantee) {
    return "Záloha žiada právo na databázu pre " + std::string(grantee) +
           ", ktorý nie je principálom zálohovanej databázy.";
}

// The server is passed first but the user is printed first: ("ciselniky", "clerk") reads
// "mapovanie používateľa clerk pre server ciselniky".
std::string mappingRefused(std::string_view server, std::string_view user) {
    return "Záloha žiada mapovanie používateľa " + std::string(user) + " pre server " + std::string(server) +
           ", ktoré nie je mapovaním prepojenia databázy.";
}

std::string ownerUnknown(std::string_view entry) {
    return "Vlastník objektu zálohy nie je rolou servera: " + std::string(entry);
}

// The line number is printed exactly as given, so the caller must count the way an editor does,
// from 1, for the operator to find the place.
std::string statementFailed(std::size_t line, std::string_view message) {
    return "Obnova zlyhala na riadku " + std::to_string(line) + " zálohy: " + std::string(message);
}

std::string temporaryObjectsLeft(std::string_view owner, std::size_t line) {
    return "Kód používateľa " + std::string(owner) + " (riadok " + std::to_string(line) +
           " zálohy) nechal v relácii obnovy dočasné objekty; obnova sa preto zastavila.";
}

std::string untrustedSuperuserTable(std::string_view table) {
    return "Tabuľka " + std::string(table) +
           " patrí superpoužívateľovi, ale má typy alebo kód používateľov; obnova ju odmieta.";
}

} // namespace crk::admin::texts
