/*
 * Checks Database, which is addressed by .mdb paths but stores its data in a .db file beside them.
 * exec and query take "?" parameters bound as values and report failure by a false result, with
 * text left in lastError. Rows come back as optional strings, with NULL kept apart from the empty
 * string. Opening can create the file, finds it whatever the case of the path, and needs the
 * folder to exist.
 */
#include <gtest/gtest.h>

#include "platform/database.h"
#include "temp_root.h"

using plat::Database;

TEST(Database, DbPathBesideTheMdb) {
    struct Case { const char* mdb; const char* db; };
    // A trailing .mdb is replaced whatever its case, and any other path gets .db appended. A
    // ".MDB" in a folder name is left alone.
    const std::vector<Case> cases = {
        {"C:\\SERVIDOR\\AVISOS.mdb", "C:\\SERVIDOR\\AVISOS.db"},
        {"C:\\SERVIDOR\\CLIENTES_LOJA.MDB", "C:\\SERVIDOR\\CLIENTES_LOJA.db"},
        {"C:\\SERVIDOR\\BASE", "C:\\SERVIDOR\\BASE.db"},
        {"C:\\SERVIDOR.MDB\\BASE.txt", "C:\\SERVIDOR.MDB\\BASE.txt.db"},
        {".mdb", ".db"},
    };
    for (const auto& c : cases) EXPECT_EQ(Database::dbPathFor(c.mdb), c.db) << c.mdb;
}

TEST(Database, ValuesStayData) {
    TempRoot root;
    // TempRoot maps C:\SERVIDOR to c/SERVIDOR under its root, as the exists check below shows.
    root.folder("c/SERVIDOR");
    auto db = Database::open("C:\\SERVIDOR\\AVISOS.mdb", true);
    ASSERT_TRUE(db);
    EXPECT_TRUE(std::filesystem::exists(root / "c/SERVIDOR/AVISOS.db"));

    ASSERT_TRUE(db->exec("CREATE TABLE AVISOS (CODIGO INTEGER, TEXTO TEXT, OBS TEXT)")) << db->lastError();
    // Quotes and SQL text passed as a bound parameter are stored word for word, and the table is
    // still there to be queried afterwards.
    const std::string nasty = "O'Brien \"x\"'); DROP TABLE AVISOS; --";
    ASSERT_TRUE(db->exec("INSERT INTO AVISOS (CODIGO, TEXTO, OBS) VALUES (?, ?, NULL)", {"7", nasty}))
        << db->lastError();
    ASSERT_TRUE(db->exec("INSERT INTO AVISOS (CODIGO, TEXTO, OBS) VALUES (?, ?, ?)", {"8", "ação", ""}));

    auto rows = db->query("SELECT CODIGO, TEXTO, OBS FROM AVISOS WHERE CODIGO >= ? ORDER BY CODIGO", {"7"});
    ASSERT_TRUE(rows) << db->lastError();
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], (plat::Row{"7", nasty, std::nullopt}));
    EXPECT_EQ((*rows)[1], (plat::Row{"8", "ação", ""}));

    auto none = db->query("SELECT * FROM AVISOS WHERE TEXTO = ?", {"nada"});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(Database, ReportsErrors) {
    TempRoot root;
    root.folder("c/SERVIDOR");
    auto db = Database::open("C:\\SERVIDOR\\BASE.mdb", true);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("CREATE TABLE T (A TEXT)"));

    EXPECT_FALSE(db->exec("INSERT INTO NADA VALUES (?)", {"x"}));
    EXPECT_NE(db->lastError(), "");
    // The number of bound values must match the placeholders exactly. Several statements in one
    // call are refused, but a single statement with a trailing semicolon is accepted.
    EXPECT_FALSE(db->exec("INSERT INTO T VALUES (?)", {}));          // parameter missing
    EXPECT_FALSE(db->exec("INSERT INTO T VALUES (?)", {"a", "b"}));  // one too many
    EXPECT_FALSE(db->exec("DELETE FROM T; DROP TABLE T"));          // one statement at a time
    EXPECT_FALSE(db->query("SELEC 1"));
    EXPECT_TRUE(db->exec("SELECT 1;"));
    EXPECT_TRUE(db->query("SELECT * FROM T"));  // the table is still there
}

TEST(Database, OpenWithoutCreate) {
    TempRoot root;
    root.folder("c/SERVIDOR");
    // Without the create flag, a missing file fails and no .db is made. With the flag, a missing
    // folder still fails.
    EXPECT_FALSE(Database::open("C:\\SERVIDOR\\FALTA.mdb"));
    EXPECT_FALSE(std::filesystem::exists(root / "c/SERVIDOR/FALTA.db"));
    EXPECT_FALSE(Database::open("C:\\SEM_PASTA\\NOVA.mdb", true));  // missing server folder

    ASSERT_TRUE(Database::open("C:\\SERVIDOR\\LOJA.mdb", true));
    auto again = Database::open("c:\\servidor\\loja.MDB");  // found whatever the case
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->exec("CREATE TABLE X (A)"));
}
