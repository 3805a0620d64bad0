// verify on a register as the creation leaves it (whole), then after hand-made changes, each of which
// must be named in a line of its own.
#include "admin_support.h"
#include "dbclient/connection.h"
#include "support/dictionary_suite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crk {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(AdminVerify, AWholeRegisterAndEachHandMadeBreakage) {
    const auto reg = test::makeRegister(false);
    {
        // The register's own work leaves rows in the numbering locks' table: no difference.
        dbclient::Connection work(test::administrator(reg->path));
        work.connect();
        work.execute("INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0)");
        work.execute("INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred')");
        work.execute("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1)");
        work.execute("SELECT Get_New_Stahov_PorCis('2031-05-01')");
    }
    const auto whole = test::admin(*reg, {"verify", reg->path});
    EXPECT_EQ(whole.exitCode, 0) << whole.out << whole.err;
    EXPECT_THAT(whole.out, HasSubstr("je úplná"));

    dbclient::Connection conn(test::administrator(reg->path));
    conn.connect();
    // Objects of the register found in its catalog, so that the table holds while the scripts grow.
    const auto index = *conn.query("SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                                   "WHERE x.indrelid = 'osoby'::regclass AND NOT x.indisprimary "
                                   "ORDER BY 1 LIMIT 1")[0][0];
    // (A name in lower case, as the statement below names it unquoted.)
    const auto trigger =
        *conn.query("SELECT tgname FROM pg_trigger WHERE tgrelid = 'osoby'::regclass "
                    "AND NOT tgisinternal AND tgname = lower(tgname) ORDER BY 1 LIMIT 1")[0][0];
    const auto routine = conn.query(
        "SELECT p.oid::regprocedure::text, p.proname || '(' || pg_get_function_identity_arguments(p.oid) || "
        "')' "
        "FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace AND p.prokind = 'f' "
        "AND p.prolang = (SELECT oid FROM pg_language WHERE lanname = 'plpgsql') ORDER BY 2 LIMIT 1")[0];
    const struct {
        std::string change;
        std::string reported;
    } breakages[] = {
        {"DROP INDEX " + index, "chýba: index public." + index},
        {"REVOKE SELECT ON Osoby FROM \"DB:Backup\"",
         "chýba: právo tabuľka public.osoby pre DB:Backup [SELECT]"},
        {"GRANT DELETE ON Ulice TO \"DB:Backup\"", "zmenené: právo tabuľka public.ulice pre DB:Backup"},
        {"ALTER TABLE Osoby DISABLE TRIGGER " + trigger, "zmenené: spúšťač public.osoby." + trigger},
        {"DO $$ BEGIN EXECUTE regexp_replace(pg_get_functiondef('" + *routine[0] +
             "'::regprocedure), '\\mBEGIN\\M', 'BEGIN PERFORM 1;'); END $$",
         "zmenené: definícia funkcia public." + *routine[1]},
        {"ALTER TABLE Ulice ADD COLUMN Poznamka text", "navyše: stĺpec public.ulice.poznamka"},
        {"ALTER TABLE Ulice ALTER COLUMN HNazUlica TYPE varchar(60)",
         "zmenené: stĺpec public.ulice.hnazulica"},
        {"CREATE ROLE intruder; GRANT \"DB:Admin\" TO intruder", "navyše: členstvo intruder v DB:Admin"},
        // A name that carries a new line is shown with it written out, in the one line of its difference.
        {"DO $$ DECLARE n text := E'intru\\nzmenené: vlastnosť podvrh'; BEGIN "
         "EXECUTE format('CREATE ROLE %I', n); EXECUTE format('GRANT \"DB:Admin\" TO %I', n); END $$",
         "navyše: členstvo intru\\nzmenené: vlastnosť podvrh v DB:Admin"},
        {"UPDATE system.dictionary SET max_failed_attempts = 99",
         "zmenené: vlastnosť max_failed_attempts: má byť [5], je [99]"},
        {"ALTER SERVER LinkToStatCis OPTIONS (SET dbname 'elsewhere')",
         "zmenené: cieľ prepojenia LinkToStatCis: má byť [vedie k cieľu]"},
        {"ALTER USER MAPPING FOR PUBLIC SERVER LinkToStatCis OPTIONS (DROP password)",
         "zmenené: mapovanie používateľa linktostatcis pre PUBLIC"},
        {"DELETE FROM system.fieldproperties WHERE table_name = 'ulice'::regclass",
         "chýba: záznam system.fieldproperties"},
        {"UPDATE system.creation SET complete = false",
         "zmenené: vytvorenie: má byť [dokončené], je [nedokončené]"},
    };
    for (const auto& breakage : breakages) {
        conn.executeBatch(breakage.change);
    }
    conn.close();
    const auto broken = test::admin(*reg, {"verify", reg->path});
    EXPECT_EQ(broken.exitCode, 1) << broken.err;
    for (const auto& breakage : breakages) {
        EXPECT_THAT(broken.out, HasSubstr(breakage.reported)) << breakage.change;
    }
    EXPECT_THAT(broken.out, Not(HasSubstr("\nzmenené: vlastnosť podvrh"))) << "a line forged by a name";
    EXPECT_THAT(broken.out, HasSubstr("nezodpovedá skriptom programu"));
    EXPECT_EQ(broken.out.find(reg->settings.publicPassword), std::string::npos) << "the link's password";
}

} // namespace
} // namespace crk
