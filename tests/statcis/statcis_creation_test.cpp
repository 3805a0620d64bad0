// crkorlan-statcis's sequence against real local instances.
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "statcis/code_list_files.h"
#include "statcis/statcis_creation.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace crk::statcis {
namespace {

// Every test gets its own object and so its own temporary folder, set of CSV texts and dictionary
// path. A test changes entries of files when it needs bad input, then calls create.
class StatcisCreation : public ::testing::Test {
protected:
    StatcisCreation() {
        // The members are initialised before this body runs, so csv already has its path. The
        // folder must exist before writeFiles opens files in it.
        std::filesystem::create_directories(csv);
        // A small valid set, with commas in some files and semicolons in Okresy. Two of the Obce
        // rows are special: 999999 has nearly all fields empty, and 503991 carries a date in
        // DatKP.
        files = {{"Kraje", "IdKraj,NazKraj,NazSkS,Akr,DatKP\n1,Bratislavský kraj,Bratislavský,BA,\n"},
                 {"Okresy", "IdOkres;NazSkS;Akr;DatKP\n101;Bratislava I;BA;\n"},
                 {"Obce", "IdObce,NazPlS,PSC,IdOkres,IdKraj,Mesto1,DatKP\n"
                          "528595,\"Bratislava - Staré Mesto\",81101,101,1,1,\n"
                          "999999,Neznáma,,,,,\n"
                          "503991,Zaniknutá,92401,202,2,2,2002-12-31\n"},
                 {"KatUz", "IdKU,IdObce,NazSkS\n804096,528595,Staré Mesto\n"},
                 {"Posty", "PSC,DPOSTA\n81101,Bratislava 1\n"},
                 {"StatyOSN",
                  "IdStat,NazPlS,NazSkS,Pozn,DatZP,DatKP\n703,Slovenská republika,Slovensko,,1993-01-01,\n"},
                 {"IdObcPSC", "IdObcePSC,PSC\n528595,81101\n"},
                 {"VelkObce", "Id2303,Popis\n09,obce s 20 000 až 49 999 obyvateľmi\n"}};
    }

    // Writes the whole map each time, so a file that a test removed or changed on disk comes back
    // with the text held in files.
    void writeFiles() const {
        for (const auto& [name, text] : files) {
            std::ofstream(csv / (name + ".csv"), std::ios::binary) << text;
        }
    }

    // Without withCsv the files are still written, but the request does not mention their folder,
    // so the sample is loaded instead.
    StatcisOutcome create(bool withCsv = true) {
        writeFiles();
        StatcisRequest request;
        request.dictionaryPath = path;
        if (withCsv) {
            request.csvFolder = csv;
        }
        // Both streams are emptied first, so that after several calls err holds the messages of
        // the last one alone.
        out.str({});
        err.str({});
        return createCodeListDictionary(request, out, err);
    }

    // Each call opens a separate session, so one test can look at the dictionary as different
    // users.
    std::unique_ptr<dbclient::Connection> connect(const std::string& user,
                                                  const std::string& password) const {
        dbclient::ConnectionParams params;
        params.databasePath = path;
        params.username = user;
        params.password = password;
        auto conn = std::make_unique<dbclient::Connection>(params);
        conn->connect();
        return conn;
    }

    // Gives one "name=count" entry for each list in the order of codeLists, with a blank after
    // every entry. The expected strings therefore end in a blank too.
    std::string counts(dbclient::Connection& conn) const {
        std::string result;
        for (const auto name : codeLists) {
            result += std::string(name) + "=" +
                      *conn.query("SELECT count(*) FROM " + std::string(name))[0][0] + " ";
        }
        return result;
    }

    // The order of these members matters: config, csv and path are built from dir, so dir must
    // come first. Destruction runs backwards, and the folder goes after everything that uses it.
    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
    dbclient::Settings settings;
    std::filesystem::path csv{dir / "csv"};
    std::string path{(dir / "StatCis.add").string()};
    std::map<std::string, std::string> files;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(StatcisCreation, LoadsTheCsvFilesAndLetsPublicReadThem) {
    ASSERT_EQ(create(), StatcisOutcome::Created) << err.str();
    EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Complete);
    auto publicUser = connect("Public", settings.publicPassword);
    EXPECT_EQ(counts(*publicUser),
              "Kraje=1 Okresy=1 Obce=3 KatUz=1 Posty=1 StatyOSN=1 IdObcPSC=1 VelkObce=1 ");
    // Ordered by IdObce the rows are 503991, 528595 and 999999, so index 0 is the one with the
    // date, 1 the quoted name and 2 the one with empty fields.
    const auto rows = publicUser->query("SELECT rtrim(NazPlS), PSC IS NULL, DatKP FROM Obce WHERE IdObce IN "
                                        "('528595', '999999', '503991') ORDER BY IdObce");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(*rows[0][2], "2002-12-31");
    EXPECT_EQ(*rows[1][0], "Bratislava - Staré Mesto");
    EXPECT_EQ(*rows[2][1], "t") << "an empty field is NULL";
    EXPECT_THROW(publicUser->query("DELETE FROM Obce"), dbclient::Error) << "Public only reads";
}

TEST_F(StatcisCreation, WithoutAFolderLoadsTheSample) {
    ASSERT_EQ(create(false), StatcisOutcome::Created) << err.str();
    auto admin = connect("DbSys", settings.administratorPassword);
    // The valid CSV files lie in the folder here as well, with three municipalities; six shows
    // that the sample was used and not those files.
    EXPECT_EQ(counts(*admin), "Kraje=2 Okresy=3 Obce=6 KatUz=8 Posty=4 StatyOSN=5 IdObcPSC=5 VelkObce=3 ");
    EXPECT_EQ(*admin->query("SELECT count(*) FROM Obce WHERE IdObce = '999999' OR DatKP IS NOT NULL")[0][0],
              "2");
}

TEST_F(StatcisCreation, ARefusedRowNamesItsFileAndLineAndNothingIsLoaded) {
    // The bad rows are a day that does not exist, a repeated key, an unknown column and a code of
    // four characters. For the unknown column just its name is looked for, as the fault lies in
    // the header and not in a data row.
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"Obce", "IdObce,DatKP\n528595,\n528596,31.2.2002\n", "Obce.csv, riadok 3: "},
        {"Posty", "PSC,DPOSTA\n81101,A\n81101,B\n", "Posty.csv, riadok 3: "},
        {"Kraje", "IdKraj,NoSuchColumn\n1,A\n", "NoSuchColumn"},
        {"Okresy", "IdOkres,NazSkS\n1234,A\n", "Okresy.csv, riadok 2: "},
    };
    for (const auto& c : cases) {
        // The valid text is kept and put back at the end of the round, so each case has a single
        // bad file.
        const auto saved = files[c.file];
        files[c.file] = c.text;
        // From the second case on, the path already holds the incomplete dictionary of the case
        // before, and create has to replace it.
        ASSERT_EQ(create(), StatcisOutcome::Failed) << c.file;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Incomplete) << c.file;
        auto admin = connect("DbSys", settings.administratorPassword);
        // The other seven files are valid, yet their tables must be empty too: one refused row
        // undoes the whole load. The tables themselves exist, or the counts could not be read.
        EXPECT_EQ(counts(*admin), "Kraje=0 Okresy=0 Obce=0 KatUz=0 Posty=0 StatyOSN=0 IdObcPSC=0 VelkObce=0 ")
            << c.file;
        files[c.file] = saved;
    }
    // With all texts valid again, the same path must now give a complete dictionary.
    EXPECT_EQ(create(), StatcisOutcome::Created)
        << "a half-created dictionary is created anew: " << err.str();
}

TEST_F(StatcisCreation, AMissingFileStopsBeforeAnythingIsCreated) {
    // The steps are written out because create would call writeFiles again and bring the removed
    // file back.
    writeFiles();
    std::filesystem::remove(csv / "KatUz.csv");
    StatcisRequest request;
    request.dictionaryPath = path;
    request.csvFolder = csv;
    EXPECT_EQ(createCodeListDictionary(request, out, err), StatcisOutcome::Failed);
    // The whole output is compared, so no further message may follow this one.
    EXPECT_EQ(err.str(), "Chyba: chýba súbor KatUz.csv\n");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The code-list program refuses what the register's creation refuses, with the same Slovak lines.
TEST_F(StatcisCreation, AnEmptyPasswordOrAFolderAtThePathIsSaidInSlovakAndNothingIsMade) {
    std::filesystem::create_directories(dir / "folder.add");
    const struct {
        // Each case has one fault: a usable path with an empty password, or a valid password with
        // a folder at the path.
        std::string path;
        std::string password;
        const char* said;
    } cases[] = {
        {path, "", "Nastavenie AdministratorPassword v súbore "},
        {(dir / "folder.add").string(), settings.administratorPassword, "je priečinok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        StatcisRequest request;
        request.dictionaryPath = c.path;
        request.settings.administratorPassword = c.password;
        err.str({});
        EXPECT_EQ(createCodeListDictionary(request, out, err), StatcisOutcome::Failed);
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(path));
        // Not even the folder of the instance may be left behind by a refused request.
        EXPECT_FALSE(std::filesystem::exists(dir / "StatCis.pgdata"));
    }
}

TEST_F(StatcisCreation, ACompleteDictionaryIsLeftAlone) {
    ASSERT_EQ(create(false), StatcisOutcome::Created) << err.str();
    // The first call loaded the sample with six municipalities, and this one offers CSV files with
    // three. The count of 6 below proves that the existing data was not replaced.
    EXPECT_EQ(create(), StatcisOutcome::AlreadyExists);
    auto admin = connect("DbSys", settings.administratorPassword);
    EXPECT_EQ(*admin->query("SELECT count(*) FROM Obce")[0][0], "6");
}

} // namespace
} // namespace crk::statcis
