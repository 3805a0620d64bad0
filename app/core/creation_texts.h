#pragma once

#include "creation_observer.h"

#include <string>
#include <string_view>

// The Slovak texts of the progress page that the sequence and both front ends share.
namespace crk::texts {

inline constexpr std::string_view applicationTitle = "Vytvorenie databázy obyvateľov";

// The caption a step's label has before the step starts (greyed).
std::string_view stepCaption(CreationStep step);
// The caption a step's label gets while it runs; some end with a blank, as the page shows them.
std::string_view stepRunningCaption(CreationStep step);

inline constexpr std::string_view successLine1 =
    "Databáza obyvateľov programu VEXA - Register obyvateľov úspešne vytvorená.";
inline constexpr std::string_view successLine2 =
    "Kliknutím na tlačidlo \"Dokončiť\" zatvoríte okno sprievodcu.";

// Said when a complete dictionary is already at the path (the creation touches nothing then).
std::string dictionaryExistsLine(std::string_view dictionaryPath);
// Said when the dictionary file vanished between its creation and the connection.
std::string dictionaryFileMissingLine(std::string_view dictionaryPath);

// Why nothing is created at a dictionary path; each names the path (control characters shown as
// \n, \t or \xNN, so that the whole path stays on one line).
std::string dictionaryPathEmptyLine();
std::string pathControlCharacterLine(std::string_view dictionaryPath);
std::string pathTrailingBlankLine(std::string_view dictionaryPath);
std::string pathNotUtf8Line(std::string_view dictionaryPath);
// what: how the thing at the path differs from a dictionary file ("je priečinok", ...).
std::string notADictionaryFileLine(std::string_view dictionaryPath, std::string_view what);
inline constexpr std::string_view isAFolder = "je priečinok";
inline constexpr std::string_view isASymbolicLink = "je symbolický odkaz";
inline constexpr std::string_view isNoRegularFile = "nie je obyčajný súbor";
inline constexpr std::string_view holdsSomethingElse = "je súbor s iným obsahom";
// name: the file or folder name that is too long; limit: the longest the file system takes.
std::string nameTooLongLine(std::string_view dictionaryPath, std::string_view name, long limit);
std::string pathTooLongLine(std::string_view dictionaryPath, long limit);
// key: the setting in the settings file; needed: what to write there.
std::string emptySettingLine(std::string_view key, std::string_view settingsFile, std::string_view needed);

// A path as a message shows it: control characters (and every byte above ASCII when the path is no
// UTF-8 text) written out.
std::string visiblePath(std::string_view path);

} // namespace crk::texts
