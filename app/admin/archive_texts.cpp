/*
 * Builds the Slovak messages by joining fixed sentences with paths, labels and counts. The
 * functions keep no state and return a new string without a line end, which the caller adds. The
 * lines for status start with "Archív:", and those that add "CHYBA" are the ones for which
 * reportArchive returns false. Empty text or a negative number stands for an unknown value in some
 * of them, and the sentence is then worded without it.
 */
#include "admin/archive_texts.h"

namespace crk::admin::archive_texts {

namespace {

// The standard up to C++23 has no operator+ for std::string and std::string_view, so pieces are
// copied into a string before they are joined.
std::string text(std::string_view piece) {
    return std::string(piece);
}

} // namespace

std::string localOnly(std::string_view path) {
    return "Databáza " + text(path) +
           " je na vzdialenom serveri; nepretržitý archív sa nastavuje len pre lokálnu databázu (na "
           "vzdialenom serveri ho spravuje jeho správca).";
}

std::string noArchive(std::string_view path) {
    return "Databáza " + text(path) +
           " nemá nepretržitý archív; nastavte ho príkazom crkorlan-admin archive <databáza> <úložisko>.";
}

std::string repositoryInsideInstance(std::string_view repository) {
    return "Úložisko archívu " + text(repository) +
           " leží v priečinku databázového servera; musí byť mimo neho (najlepšie na inom disku).";
}

// The count stands after a colon, so one wording fits any number; inside the sentence the Slovak
// noun would have to change its form with 1, 2 or 5 clients.
std::string restartRefused(std::size_t clients) {
    return "Zapnutie archivácie vyžaduje reštart servera, ale databázu práve používa pripojených klientov: " +
           std::to_string(clients) + ". Ukončite ich a spustite príkaz znova.";
}

// `what` lands in the middle of the sentence, so it has to be a lower-case phrase without a full
// stop. requireSuccess passes the exit status and the kept line of standard error, which closes
// the message as it came.
std::string backrestFailed(std::string_view what, int status, std::string_view lastLine) {
    return "Zlyhala " + text(what) + " (pgBackRest, návratový kód " + std::to_string(status) +
           "): " + text(lastLine);
}

std::string settingUp(std::string_view repository) {
    return "Nastavujem nepretržitý archív do úložiska " + text(repository) + "...";
}

std::string backingUp(bool full) {
    return full ? "Robím úplnú zálohu do archívu..." : "Robím rozdielovú zálohu do archívu...";
}

// The window is the promised upper bound of loss: 60 gives "najviac posledných 60 s zmien". The
// bracket excepts the time when archiving was failing, since changes made then may not have
// reached the repository.
std::string archiveReady(std::string_view repository, int lossWindowSeconds) {
    return "Archív je nastavený v úložisku " + text(repository) +
           ". Pri strate disku sa stratí najviac posledných " + std::to_string(lossWindowSeconds) +
           " s zmien (a čas, keď archivácia zlyhávala).";
}

std::string backupDone(bool full, std::string_view label) {
    // The std::string around the choice matters: two character literals cannot be added, so the
    // first operand must already be a string.
    return std::string(full ? "Úplná" : "Rozdielová") + " záloha " + text(label) + " je v archíve.";
}

std::string recoverRefused(std::size_t clients) {
    return "Server databázy beží (pripojených klientov: " + std::to_string(clients) +
           "); obnova z archívu sa nezačala. Zastavte ho príkazom crkorlan-admin stop.";
}

std::string serverStillWorks(std::string_view instance) {
    return "V priečinku servera " + text(instance) +
           " ešte pracuje program databázového servera; obnova z archívu sa nezačala.";
}

std::string setAside(std::string_view aside) {
    return "Pôvodný priečinok servera je odložený v " + text(aside) +
           "; odstráňte ho sami, keď ho už nebudete potrebovať.";
}

// An empty `until` means recovery to the last archived moment; other text is printed unchanged as
// the target moment. recovered follows the same rule, so both need the same value to agree.
std::string restoring(std::string_view until) {
    return until.empty() ? std::string("Obnovujem databázu z archívu do posledného archivovaného okamihu...")
                         : "Obnovujem databázu z archívu k okamihu " + text(until) + "...";
}

// No full stop is added between the reason and the next sentence, so `reason` has to bring its
// own.
std::string recoveryFailed(std::string_view reason, std::string_view serverLog) {
    return "Server po obnove z archívu nedokončil prehrávanie zmien: " + text(reason) +
           " Príčinu uvádza log servera " + text(serverLog) +
           " (napríklad okamih, ku ktorému archív ešte nesiaha).";
}

std::string recovered(std::string_view path, std::string_view until) {
    return "Databáza " + text(path) + " je obnovená z archívu " +
           (until.empty() ? std::string("do posledného archivovaného okamihu.")
                          : "k okamihu " + text(until) + ".");
}

std::string repositoryLine(std::string_view repository, std::string_view stanza) {
    return "Archív: úložisko " + text(repository) + " (pgBackRest, stanza " + text(stanza) + ")";
}

std::string repositoryMissing(std::string_view repository) {
    return "Archív: CHYBA: úložisko " + text(repository) +
           " nie je dostupné (nie je pripojené?); archivácia zlyháva a zmeny sa hromadia na disku servera";
}

std::string repositoryState(std::string_view message) {
    return "Archív: CHYBA: úložisko hlási: " + text(message);
}

std::string lastBackupLine(std::string_view when, bool full, std::string_view label) {
    // The brackets around the choice of word are needed, because + binds more tightly than ?: and
    // would pull the text before it into the condition.
    return "Archív: posledná záloha " + text(when) + " (" + (full ? "úplná" : "rozdielová") + ", " +
           text(label) + ")";
}

// Either part may be missing: an empty `wal` prints "žiadny", and an empty `when` drops the " o
// ..." ending instead of leaving a bare preposition.
std::string lastArchivedLine(std::string_view wal, std::string_view when) {
    return "Archív: posledný archivovaný WAL " + (wal.empty() ? std::string("žiadny") : text(wal)) +
           (when.empty() ? std::string() : " o " + text(when));
}

std::string lagLine(long waitingSegments, long seconds) {
    // Zero is tested first, so with nothing waiting `seconds` has no effect. Otherwise (3, 120)
    // gives "120 s, na archiváciu čaká segmentov WAL: 3", and (3, -1) gives the same line without
    // the seconds.
    if (waitingSegments == 0) {
        return "Archív: oneskorenie: žiadne (na archiváciu nečaká žiadny segment WAL)";
    }
    return "Archív: oneskorenie: " + (seconds < 0 ? std::string() : std::to_string(seconds) + " s, ") +
           "na archiváciu čaká segmentov WAL: " + std::to_string(waitingSegments);
}

// `since` is filled by reportArchive with the time of the last failed attempt, and `failures` with
// the server's running total, which a later success does not set back to zero.
std::string failingLine(std::string_view since, std::string_view wal, long failures) {
    return "Archív: CHYBA: archivácia zlyháva od " + text(since) + " (segment " + text(wal) +
           ", neúspešných pokusov: " + std::to_string(failures) +
           "); podrobnosti sú v logu servera (archive command failed)";
}

} // namespace crk::admin::archive_texts
