// A register application's calls through the PostgreSQL JDBC driver (Debian's libpostgresql-jdbc-java):
// connect over TCP, register a person with CALL and bound parameters, look it up, name it, read the
// permanent residents, and meet a refusal and a referential rule's text. The tests run it against a
// register with an editor made by sp_CreateNewUser.
//
//   javac -encoding UTF-8 -cp /usr/share/java/postgresql.jar RegisterClient.java
//   REGISTER_PASSWORD=... java -cp /usr/share/java/postgresql.jar:. RegisterClient 127.0.0.1 5433 obec referent
import java.sql.CallableStatement;
import java.sql.Connection;
import java.sql.Date;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Properties;

public class RegisterClient {
    static void expect(boolean holds, String what) {
        if (!holds) {
            throw new AssertionError(what);
        }
        System.out.println("ok - " + what);
    }

    // CALL sp_RA_TP with the given arguments ("?" or a literal) and NULL for every other one, in the
    // order of the procedure's arguments as the catalog gives them.
    static String registrationCall(Connection db, Map<String, String> given) throws SQLException {
        List<String> arguments = new ArrayList<>();
        try (Statement s = db.createStatement();
             ResultSet names = s.executeQuery(
                 "SELECT unnest(proargnames[1:pronargs]) FROM pg_proc WHERE proname = 'sp_ra_tp'")) {
            while (names.next()) {
                arguments.add(given.getOrDefault(names.getString(1), "NULL"));
            }
        }
        return "{call sp_RA_TP(" + String.join(", ", arguments) + ")}";
    }

    // The SQLSTATE and the server's own text of a refused statement.
    static SQLException refusal(Connection db, String sql, String... parameters) {
        try (PreparedStatement s = db.prepareStatement(sql)) {
            for (int i = 0; i < parameters.length; ++i) {
                s.setString(i + 1, parameters[i]);
            }
            s.execute();
        } catch (SQLException e) {
            return e;
        }
        throw new AssertionError("not refused: " + sql);
    }

    public static void main(String[] args) throws Exception {
        String url = "jdbc:postgresql://" + args[0] + ":" + args[1] + "/" + args[2]
                   + "?escapeSyntaxCallMode=callIfNoReturn";
        Properties login = new Properties();
        login.setProperty("user", args[3]);
        login.setProperty("password", System.getenv("REGISTER_PASSWORD"));
        try (Connection db = DriverManager.getConnection(url, login)) {
            // A PROCEDURE: with escapeSyntaxCallMode=callIfNoReturn the {call} escape becomes CALL.
            String call = registrationCall(db, Map.ofEntries(
                Map.entry("rc1", "?"), Map.entry("rc2", "?"), Map.entry("priezv", "?"), Map.entry("meno", "?"),
                Map.entry("obcansr", "TRUE"), Map.entry("tp_bez", "FALSE"), Map.entry("idadresa", "?"),
                Map.entry("datprihl", "?"), Map.entry("setporcis", "TRUE"), Map.entry("stahvobci", "FALSE"),
                Map.entry("rc1_orig", "?"), Map.entry("rc2_orig", "?")));
            try (CallableStatement registration = db.prepareCall(call)) {
                registration.setString(1, "800103");
                registration.setString(2, "0003");
                registration.setString(3, "Ťažká");
                registration.setString(4, "Ľudmila");
                registration.setInt(5, 1);
                registration.setDate(6, Date.valueOf("2024-05-03"));
                registration.setString(7, "800103");
                registration.setString(8, "0003");
                registration.execute();
            }
            expect(true, "sp_RA_TP registers a person through CALL with bound parameters");

            // A lookup is a set-returning function: read with SELECT * FROM.
            try (PreparedStatement lookup = db.prepareStatement("SELECT * FROM GetObcan(?, ?, FALSE)")) {
                lookup.setString(1, "800103");
                lookup.setString(2, "0003");
                try (ResultSet person = lookup.executeQuery()) {
                    expect(person.next() && "Ťažká".equals(person.getString("Priezv").trim())
                               && "Ľudmila".equals(person.getString("MENO").trim()),
                           "GetObcan finds the person, its fields named in any case");
                }
            }
            try (PreparedStatement name = db.prepareStatement("SELECT CeleMeno(?, ?, NULL, NULL, 0)")) {
                name.setString(1, "Ťažká");
                name.setString(2, "Ľudmila");
                try (ResultSet r = name.executeQuery()) {
                    expect(r.next() && "Ľudmila Ťažká".equals(r.getString(1).trim()), "CeleMeno names the person");
                }
            }

            // Views and CHAR fields: names come back in lower case, CHAR values padded to their width.
            boolean found = false;
            try (Statement s = db.createStatement();
                 ResultSet list = s.executeQuery("SELECT * FROM v_TP ORDER BY RC1")) {
                expect("priezv".equals(list.getMetaData().getColumnName(list.findColumn("Priezv"))),
                       "v_TP's columns have lower-case names, found without regard to case");
                while (list.next()) {
                    if ("800103".equals(list.getString("rc1"))) {
                        String surname = list.getString("PRIEZV");
                        found = surname.length() == 36 && "Ťažká".equals(surname.trim()) && list.getBoolean("tp");
                    }
                }
            }
            expect(found, "v_TP holds the person with its Slovak letters, the CHAR field padded to 36");

            // Keys that triggers number come back through RETURNING.
            try (Statement s = db.createStatement();
                 ResultSet key = s.executeQuery("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) "
                                                + "VALUES ('501522', '0001', 300) RETURNING IdAdresa")) {
                expect(key.next() && key.getInt("idadresa") > 0, "RETURNING gives the address number a trigger chose");
            }

            SQLException refused = refusal(db, "UPDATE Osoby SET RC1 = ?, RC2 = ? WHERE RC1 = '700102'", "700101",
                                           "0001");
            expect("R2521".equals(refused.getSQLState())
                       && refused.getMessage().contains("Rodné číslo 700101/0001 už existuje v tabuľke Osoby"),
                   "a refusal comes with its SQLSTATE R2521 and its Slovak text");
            refused = refusal(db, "INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('501522', ?, 7)", "0099");
            expect("23503".equals(refused.getSQLState())
                       && refused.getMessage().contains("Adresy_CastiObc: Chyba (Primary Key Violation)"),
                   "a referential rule answers with its own text and SQLSTATE 23503");
        }
    }
}
