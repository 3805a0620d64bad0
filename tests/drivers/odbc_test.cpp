// The register through unixODBC and the PostgreSQL ODBC driver, with the data sources of the guide
// (docs/examples/odbc.ini): one over the socket in UTF-8, one over TCP in Windows-1250.
#include "drivers/driver_register.h"
#include "drivers/odbc_session.h"
#include "support/file_text.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <map>
#include <regex>
#include <sql.h>
#include <sqlext.h>

namespace crk::test {
namespace {

using odbc::Parameter;
using Kind = odbc::Parameter::Kind;

// UTF-8 text in the given encoding, as a client in it sends and receives it.
std::string encoded(const std::string& utf8, const char* encoding) {
    iconv_t cd = iconv_open(encoding, "UTF-8");
    std::string in = utf8;
    std::string out(in.size() * 2, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t left = in.size();
    std::size_t room = out.size();
    iconv(cd, &from, &left, &to, &room);
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

// A CHAR value without the blanks that pad it to its width.
std::string trimmed(const std::optional<std::string>& value) {
    const auto text = value.value_or("");
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct Source {
    const char* dsn;
    const char* encoding;
    const char* rc1; // of the person this source registers
    const char* rc2;
};

const Source sources[] = {{"Register", "UTF-8", "800101", "0001"},
                          {"Register_WIN1250", "WINDOWS-1250", "800102", "0002"}};

class OdbcDriver : public DriverRegister {
protected:
    static void SetUpTestSuite() {
        DriverRegister::SetUpTestSuite();
        auto text = fileText(CRK_DOCS_EXAMPLES "/odbc.ini");
        text = std::regex_replace(text, std::regex("@SOCKET_FOLDER@"), socketFolder);
        text = std::regex_replace(text, std::regex("@PORT@"), std::to_string(tcpPort));
        const auto ini = dir->path() / "odbc.ini";
        std::ofstream(ini) << text;
        ::setenv("ODBCINI", ini.c_str(), 1);
    }

    static odbc::Session login(const Source& source) {
        return odbc::Session("DSN=" + std::string(source.dsn) + ";UID=" + editor + ";PWD=" + editorPassword);
    }

    // "CALL sp_RA_TP(...)" with the given arguments ("?" or a literal) and NULL for every other, in the
    // order the catalog gives the procedure's arguments.
    static std::string registrationCall(odbc::Session& session,
                                        const std::map<std::string, std::string>& given) {
        std::string call = "CALL sp_RA_TP(";
        const auto names =
            session.run("SELECT unnest(proargnames[1:pronargs]) FROM pg_proc WHERE proname = 'sp_ra_tp'");
        for (std::size_t i = 0; i < names.values.size(); ++i) {
            const auto found = given.find(*names.values[i][0]);
            call += (i ? ", " : "") + (found != given.end() ? found->second : std::string("NULL"));
        }
        return call + ")";
    }
};

// An editor registers a person with CALL and bound parameters, looks it up with GetObcan, names it
// with CeleMeno and reads it in v_TP: Slovak letters exactly, in the source's encoding, fields found
// by name without regard to case, CHAR padded, logical fields as bits (BoolsAsChar=0).
TEST_F(OdbcDriver, EditorRegistersLooksUpAndReadsSlovakLetters) {
    for (const auto& source : sources) {
        SCOPED_TRACE(source.dsn);
        auto session = login(source);
        const auto in = [&](const char* utf8) { return encoded(utf8, source.encoding); };
        const auto call = registrationCall(session, {{"rc1", "?"},
                                                     {"rc2", "?"},
                                                     {"priezv", "?"},
                                                     {"meno", "?"},
                                                     {"obcansr", "TRUE"},
                                                     {"tp_bez", "FALSE"},
                                                     {"idadresa", "?"},
                                                     {"datprihl", "?"},
                                                     {"setporcis", "TRUE"},
                                                     {"stahvobci", "FALSE"},
                                                     {"rc1_orig", "?"},
                                                     {"rc2_orig", "?"}});
        session.run(call, {{Kind::Text, source.rc1},
                           {Kind::Text, source.rc2},
                           {Kind::Text, in("Šťastná")},
                           {Kind::Text, in("Žofia")},
                           {Kind::Integer, "1"},
                           {Kind::Date, "2024-05-02"},
                           {Kind::Text, source.rc1},
                           {Kind::Text, source.rc2}});

        const auto person = session.run("SELECT * FROM GetObcan(?, ?, FALSE)",
                                        {{Kind::Text, source.rc1}, {Kind::Text, source.rc2}});
        EXPECT_EQ(trimmed(person.field("Priezv")), in("Šťastná"));
        EXPECT_EQ(trimmed(person.field("MENO")), in("Žofia"));
        const auto name = session.run("SELECT CeleMeno(?, ?, NULL, NULL, 0) AS CeleMeno",
                                      {{Kind::Text, in("Šťastná")}, {Kind::Text, in("Žofia")}});
        EXPECT_EQ(trimmed(name.field("celemeno")), in("Žofia Šťastná"));

        const auto list = session.run("SELECT * FROM v_TP ORDER BY RC1");
        std::size_t found = 0;
        for (std::size_t row = 0; row < list.values.size(); ++row) {
            if (list.field("RC1", row) == source.rc1) {
                found = row + 1;
            }
        }
        ASSERT_NE(found, 0u) << "the registered person is missing from v_TP";
        const auto surname = list.field("Priezv", found - 1).value_or(" ");
        EXPECT_EQ(trimmed(surname), in("Šťastná"));
        EXPECT_EQ(surname.back(), ' ') << "a CHAR field comes back padded";
        EXPECT_EQ(list.field("Priezv", 0).value_or("").substr(0, in("Ďurčková").size()), in("Ďurčková"));
        EXPECT_EQ(list.field("tp", found - 1), "1");
        EXPECT_EQ(list.types[list.column("tp")], SQL_BIT) << "BoolsAsChar=0 gives logical fields as bits";
    }
}

// Refusals arrive with their SQLSTATE and the server's Slovak text, in the source's encoding: a
// register's refusal (R2521), a referential rule's own text, and the {call} escape that cannot call
// a PROCEDURE.
TEST_F(OdbcDriver, RefusalsComeWithTheirSqlStateAndSlovakText) {
    struct Case {
        const char* sql;
        std::vector<Parameter> parameters;
        const char* sqlState;
        const char* message;
    };
    const Case cases[] = {
        {"UPDATE Osoby SET RC1 = ?, RC2 = ? WHERE RC1 = '700102'",
         {{Kind::Text, "700101"}, {Kind::Text, "0001"}},
         "R2521",
         "Rodné číslo 700101/0001 už existuje v tabuľke Osoby"},
        {"INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('501522', ?, 7)",
         {{Kind::Text, "0099"}},
         "23503",
         "Adresy_CastiObc: Chyba (Primary Key Violation)"},
        {"{call sp_RA_Pobyty(?, ?)}",
         {{Kind::Text, "700101"}, {Kind::Text, "0001"}},
         "42809",
         "is a procedure"},
    };
    for (const auto& source : sources) {
        auto session = login(source);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(source.dsn) + ": " + c.sql);
            try {
                session.run(c.sql, c.parameters);
                ADD_FAILURE() << "not refused";
            } catch (const odbc::Failure& failure) {
                EXPECT_EQ(failure.sqlState, c.sqlState);
                EXPECT_NE(failure.message.find(encoded(c.message, source.encoding)), std::string::npos)
                    << failure.message;
            }
        }
    }
}

// A UTF-8 client cannot store a letter that Windows-1250 lacks; a Windows-1250 client then reads
// every row of v_TP.
TEST_F(OdbcDriver, AWin1250ClientReadsAllOfVTpAfterAUtf8ClientTriedALetterOutsideIt) {
    auto utf8 = login(sources[0]);
    try {
        utf8.run("UPDATE Osoby SET Priezv = ? WHERE RC1 = '700101'", {{Kind::Text, "Nguyễn"}});
        ADD_FAILURE() << "a letter outside Windows-1250 was stored";
    } catch (const odbc::Failure& failure) {
        EXPECT_EQ(failure.sqlState, "23514");
        EXPECT_NE(failure.message.find("Pole osoby.priezv obsahuje znak U+1EC5"), std::string::npos)
            << failure.message;
    }
    auto win1250 = login(sources[1]);
    const auto list = win1250.run("SELECT * FROM v_TP");
    EXPECT_GE(list.values.size(), 1u);
    EXPECT_EQ(win1250.run("SELECT count(*) FROM v_TP").values.at(0).at(0),
              std::to_string(list.values.size()));
}

} // namespace
} // namespace crk::test
