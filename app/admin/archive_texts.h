/*
 * Declares the messages as functions where values have to be filled in and as constants where the
 * wording is fixed. Parameters are views that are copied into the returned string, so the caller's
 * text need not outlive the call. The functions do no checking or formatting of times: moments and
 * labels arrive as finished text.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Slovak texts of the continuous archive: archive, recover and the archive's lines of status.
namespace crk::admin::archive_texts {

std::string localOnly(std::string_view path);
std::string noArchive(std::string_view path);
std::string repositoryInsideInstance(std::string_view repository);
std::string restartRefused(std::size_t clients);
std::string backrestFailed(std::string_view what, int status, std::string_view lastLine);

// archive
std::string settingUp(std::string_view repository);
// The Step constants are lower-case phrases without a full stop, so they can stand inside a longer
// sentence. As inline constexpr views of literals they are one object across the program and stay
// valid for its whole run.
inline constexpr std::string_view stanzaStep = "vytvorenie archívu v úložisku";
inline constexpr std::string_view fullBackupStep = "úplná záloha do archívu";
inline constexpr std::string_view backupStep = "záloha do archívu";
inline constexpr std::string_view infoStep = "zistenie stavu archívu";
std::string backingUp(bool full);
std::string archiveReady(std::string_view repository, int lossWindowSeconds);
std::string backupDone(bool full, std::string_view label);

// recover
std::string recoverRefused(std::size_t clients);
std::string serverStillWorks(std::string_view instance);
std::string setAside(std::string_view aside);
inline constexpr std::string_view restoreStep = "obnova zo zálohy v archíve";
std::string restoring(std::string_view until);
// Unlike the Step constants this is a whole sentence, to be shown by itself.
inline constexpr std::string_view replaying = "Server prehráva archivované zmeny (WAL)...";
std::string recoveryFailed(std::string_view reason, std::string_view serverLog);
std::string recovered(std::string_view path, std::string_view until);

// status
std::string repositoryLine(std::string_view repository, std::string_view stanza);
std::string repositoryMissing(std::string_view repository);
std::string repositoryState(std::string_view message);
std::string lastBackupLine(std::string_view when, bool full, std::string_view label);
// Takes the place of lastBackupLine when the repository lists no backup, so that function needs no
// empty case.
inline constexpr std::string_view noBackupLine = "Archív: posledná záloha: žiadna";
// Either argument may be empty: no segment, or no known time.
std::string lastArchivedLine(std::string_view wal, std::string_view when);
// seconds < 0: not known (the instance is stopped).
std::string lagLine(long waitingSegments, long seconds);
std::string failingLine(std::string_view since, std::string_view wal, long failures);

} // namespace crk::admin::archive_texts
