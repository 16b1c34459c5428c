/*
 * Tests for the SQL filter builders that add conditions to a FilterSql. Each builder appends " AND
 * ..." text to f.lines, its bound values in placeholder order to f.values and a Hungarian phrase
 * to f.description, and returns whether it added anything. dbCases runs the builders against a
 * fifteen-row fixture table on both SQLite and PostgreSQL and compares the ids that match. The
 * other tests pin the exact SQL text, values and phrases, the input errors, and FinishDescription.
 * They also cover the FillCheckList and FillUserCheckList queries that feed the group filters.
 */
#include "common/filterbuilders.h"
#include "db/filterchecklists.h"
#include "db/hungariancollation.h"
#include "db/systemschema.h"
#include "scratchdatabase.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;

namespace kasszel {
// Readable list comparisons in failure output.
char* toString(const FilterGroupEntry& e)
{
    // Prints code, name and x for checked or a dash for unchecked, so a failing list comparison
    // shows which entry differs.
    return QTest::toString(QStringLiteral("{%1, %2, %3}").arg(e.code, e.name, e.checked ? "x" : "-"));
}
} // namespace kasszel

namespace {

// Field labels the builders copy into their description phrases; the tests pass them in place of a
// dialog's label.
const QString kName = QStringLiteral("a név");
const QString kSerial = QStringLiteral("a sorszám");
const QString kDate = QStringLiteral("a dátum");
const QString kUser = QStringLiteral("a felhasználó neve");
const QString kCurrency = QStringLiteral("a pénztár pénzneme");

// Builds a check-list: an optional single unchecked entry first, then the checked entries in the
// given order.
QList<FilterGroupEntry> entries(std::initializer_list<std::pair<const char*, const char*>> checked,
                                const char* unchecked = nullptr)
{
    QList<FilterGroupEntry> out;
    if (unchecked) {
        out << FilterGroupEntry{QString::fromUtf8(unchecked), QStringLiteral("nem választott"), false};
    }
    for (const auto& [code, name] : checked) {
        out << FilterGroupEntry{QString::fromUtf8(code), QString::fromUtf8(name), true};
    }
    return out;
}

// A filter case run against the fixture table: what it builds and the ids it must keep.
struct DbCase {
    // Row tag shown in the test output.
    const char* name;
    // Adds conditions to the given FilterSql and returns what the last builder returned; the test
    // requires true.
    std::function<bool(FilterSql&)> build;
    // Fixture ids, ascending, that the built conditions must keep.
    QList<int> ids;
};

// Ids 1 to 15, one per fixture row, for cases that keep nearly everything.
QList<int> allIds()
{
    QList<int> ids;
    for (int i = 1; i <= 15; ++i) {
        ids << i;
    }
    return ids;
}

// Takes the list by value, so the caller's list is left unchanged.
QList<int> without(QList<int> ids, std::initializer_list<int> gone)
{
    for (int g : gone) {
        ids.removeAll(g);
    }
    return ids;
}

// Wraps a single-column text filter on nev. typed points to a string literal and is converted only
// when the case runs.
auto text(TextMatch mode, const char* typed)
{
    return [=](FilterSql& f) {
        return FilterText(f, {mode, QString::fromUtf8(typed)}, kName, QStringLiteral("nev"));
    };
}
// The three-column form: given the base name b, the builder targets b1, b2 and b3, as text3Text
// shows with bizonylatszam1 to 3.
auto text3(TextMatch mode, const char* typed)
{
    return [=](FilterSql& f) {
        return FilterText3(f, {mode, QString::fromUtf8(typed)}, kName, QStringLiteral("b"));
    };
}

// Built once as a function-local static, so the data rows can refer to a case by index and the
// test function finds the same list.
const QList<DbCase>& dbCases()
{
    using enum TextMatch;
    // The text cases fix the matching rules. Comparison ignores case but not accents. * matches
    // any run of characters, ? matches one, and ** stands for a literal asterisk. A typed %, _, [
    // or the escape character ! is literal, and in Equals mode * is literal too. Contains with *
    // matches every row except 15, whose name is NULL.
    static const QList<DbCase> cases{
        {"starts: case-insensitive, accents count", text(StartsWith, "Kovács"), {1, 3}},
        {"starts: without accent", text(StartsWith, "KOVACS"), {2}},
        {"starts: star wildcard", text(StartsWith, "k*s"), {1, 2, 3}},
        {"contains: percent is literal", text(Contains, "50%"), {5}},
        {"contains: underscore is literal", text(Contains, "a_b"), {7}},
        {"starts: question mark is one char", text(StartsWith, "a?b"), {7, 8}},
        {"starts: double star is an asterisk", text(StartsWith, "Csillag**"), {9}},
        {"starts: star inside", text(StartsWith, "Csillag*Bolt"), {9, 10}},
        {"equals: star is literal", text(Equals, "Csillag*Bolt"), {9}},
        {"equals: case-insensitive whole text", text(Equals, "kovács béla"), {1}},
        {"equals: part is not enough", text(Equals, "Kovács"), {}},
        {"contains: apostrophe", text(Contains, "o'b"), {4}},
        {"contains: double quotes", text(Contains, "\"idézet\""), {11}},
        {"starts: bracket is literal", text(StartsWith, "[a"), {12}},
        {"contains: no character class", text(Contains, "[a]"), {}},
        {"contains: escape char is literal", text(Contains, "TŰRŐ!"), {14}},
        {"contains: escape char alone", text(Contains, "!"), {14}},
        {"contains: star matches every name", text(Contains, "*"), without(allIds(), {15})},
        {"items: any of three, starts", text3(StartsWith, "szla"), {1, 2, 3}},
        {"items: equals", text3(Equals, "x"), {3}},
        {"items: contains", text3(Contains, "ugt"), {4}},
        {"items: wildcard", text3(StartsWith, "SZLA-?"), {1, 2, 3}},
        {"serial range",
         [](FilterSql& f) { return FilterNumberRange(f, "25", "50", kSerial, "sorszam"); },
         {3, 4, 5}},
        {"serial upper bound inclusive",
         [](FilterSql& f) { return FilterNumberRange(f, "", "20", kSerial, "sorszam"); },
         {1, 2}},
        {"serial decimal lower bound",
         [](FilterSql& f) { return FilterNumberRange(f, "140,5", "", kSerial, "sorszam"); },
         {15}},
        {"money bounds inclusive",
         [](FilterSql& f) {
             // Bounds use the Hungarian decimal comma and are inclusive. Amounts are id*100 + 0.5,
             // so 200,5 to 400,5 keeps ids 2 to 4, while 200,5001 to 400,4999 leaves only id 3
             // (300,5).
             return FilterNumberRange(f, "200,5", "400,5", QStringLiteral("a bevétel összege"), "osszeg",
                                      NumberKind::Money);
         },
         {2, 3, 4}},
        {"money bounds just inside",
         [](FilterSql& f) {
             return FilterNumberRange(f, "200,5001", "400,4999", QStringLiteral("a bevétel összege"),
                                      "osszeg", NumberKind::Money);
         },
         {3}},
        {"date range inclusive",
         [](FilterSql& f) {
             // Dates are inclusive at both ends, and an invalid QDate leaves that end open.
             return FilterDateRange(f, QDate(2024, 1, 3), QDate(2024, 1, 5), kDate, "datum");
         },
         {3, 4, 5}},
        {"date from only",
         [](FilterSql& f) { return FilterDateRange(f, QDate(2024, 1, 14), QDate(), kDate, "datum"); },
         {14, 15}},
        {"date to only",
         [](FilterSql& f) { return FilterDateRange(f, QDate(), QDate(2024, 1, 2), kDate, "datum"); },
         {1, 2}},
        {"users: administrator is NULL",
         [](FilterSql& f) {
             // The NULL code matches rows whose felh is NULL, here row 3. anna adds rows 1 and 4.
             return FilterGroup(f, entries({{"NULL", "Rendszergazda"}, {"anna", "Kiss Anna"}}), kUser,
                                "felh");
         },
         {1, 3, 4}},
        {"users: login with apostrophe",
         [](FilterSql& f) {
             // The apostrophe in the code must match the stored login exactly. The unchecked anna
             // entry contributes nothing.
             return FilterGroup(f, entries({{"o'neil", "O'Neil"}}, "anna"), kUser, "felh");
         },
         {5}},
        {"registers by id text",
         [](FilterSql& f) {
             // Register codes are id text: checked 2 and 5 match the integer ids 2 and 5, and
             // unchecked 1 is ignored.
             return FilterGroup(f, entries({{"2", "B"}, {"5", "E"}}, "1"), kRegisterNameLabel, "id");
         },
         {2, 5}},
        {"denied registers override the choice",
         [](FilterSql& f) {
             // When the callback returns denied ids, the check-list choice is dropped and only the
             // exclusion applies. Every id except 1, 2 and 3 remains, even though 1 was the one
             // checked.
             return FilterGroup(f, entries({{"1", "A"}}), kRegisterNameLabel, "id", [] {
                 return QList<int>{1, 2, 3};
             });
         },
         without(allIds(), {1, 2, 3})},
        {"currencies",
         [](FilterSql& f) {
             // Currencies compare by the stored text, so EUR and USD keep rows 2 and 3.
             return FilterGroup(f, entries({{"EUR", "EUR"}, {"USD", "USD"}}), kCurrency, "penznem");
         },
         {2, 3}},
        {"builders combined, values in placeholder order",
         [](FilterSql& f) {
             // Four builders share one FilterSql. sorszam >= 20 keeps 2 to 15, names starting with
             // k keep 1 to 3, users NULL or anna keep 1, 3 and 4, and dates up to the 4th keep 1
             // to 4. Only 3 passes all four, which holds only if every value lines up with its own
             // placeholder.
             FilterNumberRange(f, "20", "", kSerial, "sorszam");
             FilterText(f, {TextMatch::StartsWith, QStringLiteral("k")}, kName, "nev");
             FilterGroup(f, entries({{"NULL", "Rendszergazda"}, {"anna", "Kiss Anna"}}), kUser, "felh");
             return FilterDateRange(f, QDate(), QDate(2024, 1, 4), kDate, "datum");
         },
         {3}},
    };
    return cases;
}

} // namespace

class TestFilterBuilders : public QObject {
    Q_OBJECT
  private:
    // Hungarian settings for the whole test object, so the decimal commas and date formats in the
    // expectations apply to every test.
    test::HungarianLocale m_locale;
    // One fixture database per engine, index 0 for SQLite and 1 for PostgreSQL, created on first
    // use and reused by every conditionsOnDatabase row.
    std::unique_ptr<test::ScratchDatabase> m_dbs[2];

    // Creates and fills the engine's database only on first use. Later rows query the same table,
    // so no case may change its contents.
    Database* fixture(DbEngine engine)
    {
        auto& slot = m_dbs[engine == DbEngine::Sqlite ? 0 : 1];
        if (!slot) {
            slot = std::make_unique<test::ScratchDatabase>(engine, QStringLiteral("filt"));
            fillFixture(slot->db());
        }
        return &slot->db();
    }

    static void fillFixture(Database& db)
    {
        // Called before the create table below, which declares nev and felh with collate hu_ci.
        EnsureHungarianCollation(db);
        // Names use the case-insensitive collation, as real name columns do.
        db.exec(
            QStringLiteral("create table szurt (id integer primary key, nev varchar(100) collate hu_ci, "
                           "b1 varchar(50), b2 varchar(50), b3 varchar(50), sorszam integer, osszeg bigint, "
                           "datum date, felh varchar(30) collate hu_ci, penznem varchar(10))"));
        // Text columns of one fixture row; a null pointer is stored as SQL NULL.
        struct Row {
            const char* nev; // nullptr: NULL
            const char* b1;
            const char* b2;
            const char* b3;
            const char* felh;
            const char* penznem;
        };
        // clang-format off
        const Row rows[] = {
            {"Kovács Béla",    "SZLA-1", nullptr, nullptr,  "anna",   "Ft"},
            {"kovacs anna",    nullptr,  "szla-2", nullptr, "Béla",   "EUR"},
            {"KOVÁCS ÉVA",     "X",      "Y",     "SZLA-3", nullptr,  "USD"},
            {"O'Brien",        "NYUGTA", nullptr, nullptr,  "anna",   "Ft"},
            {"50% kedvezmény", nullptr,  nullptr, nullptr,  "o'neil", "Ft"},
            {"500 Ft",         nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"a_b",            nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"axb",            nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"Csillag*Bolt",   nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"Csillag Bolt",   nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"\"Idézet\" Kft", nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"[abc]",          nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"a",              nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {"Árvíztűrő!",     nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
            {nullptr,          nullptr,  nullptr, nullptr,  "zoli",   "Ft"},
        };
        // clang-format on
        const auto text = [](const char* s) {
            // A null pointer becomes a null QVariant typed as QString, so the bound NULL still
            // carries a string type.
            return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType::fromType<QString>());
        };
        // Ids start at 1 and follow the array order, matching allIds and the ids listed in
        // dbCases.
        int id = 0;
        for (const Row& r : rows) {
            ++id;
            // sorszam 10, 20, ...; osszeg id*100 + 0.5 in 1/10000 units; datum 1..15 January 2024.
            db.exec(QStringLiteral("insert into szurt values (?,?,?,?,?,?,?,?,?,?)"),
                    {id, text(r.nev), text(r.b1), text(r.b2), text(r.b3), id * 10,
                     qint64(id * 100) * 10000 + 5000, QDate(2024, 1, id), text(r.felh), text(r.penznem)});
        }
    }

    // Starts from a where clause every fixture row meets, so each appended " AND ..." line can
    // follow it directly. Values are bound in the order of the question marks.
    static QList<int> matchingIds(Database& db, const FilterSql& f)
    {
        QSqlQuery q = db.exec(QStringLiteral("select id from szurt where id>0 ") + f.sql() +
                                  QStringLiteral(" order by id"),
                              f.values);
        QList<int> ids;
        while (q.next()) {
            ids << q.value(0).toInt();
        }
        return ids;
    }

  private Q_SLOTS:
    void conditionsOnDatabase_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("index");
        // Each case is listed once per engine, and a row carries only the engine and an index into
        // dbCases.
        for (const auto& [engine, tag] :
             {std::pair{DbEngine::Sqlite, "sqlite"}, std::pair{DbEngine::Postgres, "postgres"}}) {
            for (int i = 0; i < dbCases().size(); ++i) {
                QTest::addRow("%s: %s", tag, dbCases()[i].name) << engine << i;
            }
        }
    }
    void conditionsOnDatabase()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, index);
        const DbCase& c = dbCases()[index];
        Database& db = *fixture(e);
        FilterSql f(e);
        QVERIFY(c.build(f));
        // Exactly one value per placeholder, so a builder that adds SQL without its value, or the
        // reverse, fails here before the query runs.
        QCOMPARE(f.values.size(), qsizetype(f.sql().count(QLatin1Char('?'))));
        QCOMPARE(matchingIds(db, f), c.ids);
    }

    void numberRangeText_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("phrase");
        const auto i64 = [](qint64 v) { return QVariant::fromValue<qint64>(v); };
        // Whole bounds are bound as qint64, while " 1,5 " is bound as the double 1.5. Surrounding
        // spaces are ignored, and a lone space counts as no bound.
        QTest::addRow("upper only") << ""
                                    << "500" << QStringList{" AND hp.sorszam<=?"} << QVariantList{i64(500)}
                                    << "a sorszám kisebb egyenlő, mint 500,";
        QTest::addRow("lower only") << "100"
                                    << " " << QStringList{" AND hp.sorszam>=?"} << QVariantList{i64(100)}
                                    << "a sorszám nagyobb egyenlő, mint 100,";
        // Both bounds add two SQL lines but a single "from - to" phrase.
        QTest::addRow("both") << "100"
                              << "500" << QStringList{" AND hp.sorszam>=?", " AND hp.sorszam<=?"}
                              << QVariantList{i64(100), i64(500)} << "a sorszám 100 - 500,";
        QTest::addRow("decimal comma") << " 1,5 "
                                       << "" << QStringList{" AND hp.sorszam>=?"} << QVariantList{1.5}
                                       << "a sorszám nagyobb egyenlő, mint 1,5,";
    }
    void numberRangeText()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, lines);
        QFETCH(QVariantList, values);
        QFETCH(QString, phrase);
        FilterSql f(DbEngine::Sqlite);
        QVERIFY(FilterNumberRange(f, from, to, kSerial, QStringLiteral("hp.sorszam")));
        QCOMPARE(f.lines, lines);
        QCOMPARE(f.values, values);
        QCOMPARE(f.description, QStringList{phrase});
    }

    void numberRangeRefusesText()
    {
        FilterSql f(DbEngine::Sqlite);
        // Blank bounds on both sides add nothing and return false.
        QVERIFY(
            !FilterNumberRange(f, QStringLiteral("  "), QString(), kSerial, QStringLiteral("hp.sorszam")));
        // The lower bound 10 is valid but the upper bound 2O is not a number. The InputError names
        // the field label and quotes the typed text.
        try {
            FilterNumberRange(f, QStringLiteral("10"), QStringLiteral("2O"), kSerial,
                              QStringLiteral("hp.sorszam"));
            QFAIL("a bound that is not a number must be refused");
        } catch (const InputError& e) {
            QCOMPARE(e.message(), QStringLiteral("Hibás szűrőfeltétel (a sorszám): \"2O\" nem szám!"));
        }
        // Nothing half-added: the valid lower bound did not go in either.
        QVERIFY(f.lines.isEmpty());
        QVERIFY(f.values.isEmpty());
        QVERIFY(f.description.isEmpty());
    }

    void dateRangeText()
    {
        FilterSql f(DbEngine::Sqlite);
        // Two invalid dates add nothing, and one valid date gives an open-ended range.
        QVERIFY(!FilterDateRange(f, QDate(), QDate(), kDate, QStringLiteral("pm.datum")));
        QVERIFY(FilterDateRange(f, QDate(2024, 3, 5), QDate(), kDate, QStringLiteral("pm.datum")));
        QVERIFY(FilterDateRange(f, QDate(), QDate(2024, 3, 5), kDate, QStringLiteral("pm.datum")));
        QVERIFY(
            FilterDateRange(f, QDate(2024, 1, 1), QDate(2024, 12, 31), kDate, QStringLiteral("pm.datum")));
        // Each one-sided call adds one line and the full range adds two. The description gets one
        // phrase per call, three in all.
        QCOMPARE(f.lines, (QStringList{" AND pm.datum>=?", " AND pm.datum<=?", " AND pm.datum>=?",
                                       " AND pm.datum<=?"}));
        QCOMPARE(f.values, (QVariantList{QDate(2024, 3, 5), QDate(2024, 3, 5), QDate(2024, 1, 1),
                                         QDate(2024, 12, 31)}));
        QCOMPARE(f.description, (QStringList{"a dátum 2024.03.05. dátumtól,", "a dátum 2024.03.05. dátumig,",
                                             "a dátum 2024.01.01. - 2024.12.31.,"}));
        // The short date already ends with a full stop: no second one.
        FinishDescription(f.description);
        // Only the trailing comma of the last phrase is removed.
        QCOMPARE(f.description.last(), QStringLiteral("a dátum 2024.01.01. - 2024.12.31."));
    }

    void textText_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("phrase");
        const int sqlite = int(DbEngine::Sqlite);
        const int pg = int(DbEngine::Postgres);
        // The rows use 0 for StartsWith, 1 for Equals and 2 for Contains. The builder lowercases
        // the typed text itself and, for StartsWith, appends %.
        QTest::addRow("starts") << sqlite << 0 << "Kovács"
                                << " AND lower(pm.ugyfelnev) like ? escape '!'"
                                << "kovács%"
                                << "a név \"Kovács\" részlettel kezdődik,";
        // PostgreSQL lowers through the und-x-icu collation, while SQLite uses plain lower. The
        // bound value is the same on both.
        QTest::addRow("starts on postgres")
            << pg << 0 << "Kovács"
            << " AND lower(pm.ugyfelnev collate \"und-x-icu\") like ? escape '!'"
            << "kovács%"
            << "a név \"Kovács\" részlettel kezdődik,";
        // Equals uses = with no escape clause, so * and the apostrophe are bound as typed, only
        // lowercased. Its phrase uses a colon and leaves a space before the comma.
        QTest::addRow("equals") << sqlite << 1 << "O'Brien*"
                                << " AND lower(pm.ugyfelnev) = ?"
                                << "o'brien*"
                                << "a név: \"O'Brien*\" ,";
        // Contains wraps the text in %, turns * into % and escapes _ with !, so a*b_c becomes
        // %a%b!_c%.
        QTest::addRow("contains") << sqlite << 2 << "a*b_c"
                                  << " AND lower(pm.ugyfelnev) like ? escape '!'"
                                  << "%a%b!_c%"
                                  << "a név \"a*b_c\" részletet tartalmazza,";
    }
    void textText()
    {
        QFETCH(int, engine);
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(QString, value);
        QFETCH(QString, phrase);
        FilterSql f{DbEngine(engine)};
        QVERIFY(FilterText(f, {TextMatch(mode), typed}, kName, QStringLiteral("pm.ugyfelnev")));
        QCOMPARE(f.lines, QStringList{line});
        QCOMPARE(f.values, QVariantList{value});
        QCOMPARE(f.description, QStringList{phrase});
    }

    void textAddsNothingWhenEmptyOrUnknownMode()
    {
        FilterSql f(DbEngine::Sqlite);
        QVERIFY(!FilterText(f, {TextMatch::StartsWith, QString()}, kName, QStringLiteral("pm.ugyfelnev")));
        QVERIFY(!FilterText3(f, {TextMatch::Contains, QString()}, kName, QStringLiteral("pm.jogcim")));
        // No combo box item selected: nothing is filtered, so nothing may claim it is.
        QVERIFY(!FilterText(f, {TextMatch(-1), QStringLiteral("x")}, kName, QStringLiteral("pm.ugyfelnev")));
        QVERIFY(!FilterText3(f, {TextMatch(3), QStringLiteral("x")}, kName, QStringLiteral("pm.jogcim")));
        QVERIFY(f.lines.isEmpty());
        QVERIFY(f.values.isEmpty());
        QVERIFY(f.description.isEmpty());
    }

    void text3Text()
    {
        FilterSql f(DbEngine::Sqlite);
        QVERIFY(FilterText3(f, {TextMatch::Equals, QStringLiteral("Szla")}, QStringLiteral("a bizonylatszám"),
                            QStringLiteral("pm.bizonylatszam")));
        // The three columns are tried with OR inside one parenthesised line, and the same value is
        // bound once per column.
        QCOMPARE(f.lines, QStringList{" AND (lower(pm.bizonylatszam1) = ? OR lower(pm.bizonylatszam2) = ? OR "
                                      "lower(pm.bizonylatszam3) = ?)"});
        QCOMPARE(f.values, (QVariantList{"szla", "szla", "szla"}));
        QCOMPARE(f.description, QStringList{"a bizonylatszám: \"Szla\" ,"});
    }

    void groupText()
    {
        FilterSql f(DbEngine::Sqlite);
        // With no checked entry, a group other than registers adds nothing and returns false.
        QVERIFY(!FilterGroup(f, entries({}, "EUR"), kCurrency, QStringLiteral("p.penznem")));
        QVERIFY(f.lines.isEmpty());

        QVERIFY(FilterGroup(f, entries({{"NULL", "Rendszergazda"}, {"anna", "Kiss Anna"}}, "bela"), kUser,
                            QStringLiteral("hp.felhasznalonev")));
        // A checked NULL becomes an is NULL test with no bound value, so only anna is bound. The
        // phrase quotes the checked names in list order.
        QCOMPARE(f.lines, QStringList{" AND (hp.felhasznalonev is NULL OR hp.felhasznalonev = ?)"});
        QCOMPARE(f.values, QVariantList{"anna"});
        QCOMPARE(f.description, QStringList{"a felhasználó neve \"Rendszergazda\", \"Kiss Anna\","});
    }

    void groupDeniedRegisters()
    {
        int asked = 0;
        // Counts calls to show the callback runs only for the register label.
        const auto denied = [&asked] {
            ++asked;
            return QList<int>{5, 2};
        };
        FilterSql f(DbEngine::Sqlite);
        // Other groups never ask for the denied registers.
        QVERIFY(FilterGroup(f, entries({{"EUR", "EUR"}}), kCurrency, QStringLiteral("p.penznem"), denied));
        QCOMPARE(asked, 0);
        // Nothing checked still restricts the registers.
        QVERIFY(FilterGroup(f, entries({}, "7"), kRegisterNameLabel, QStringLiteral("p.id"), denied));
        QCOMPARE(asked, 1);
        QCOMPARE(f.lines.last(), QStringLiteral(" AND (p.id not in (?,?) ) "));
        // Values build up across calls on one FilterSql: EUR from the currency group, then 5 and
        // 2.
        QCOMPARE(f.values, (QVariantList{"EUR", 5, 2}));
        QCOMPARE(f.description.last(), QStringLiteral("csak a kezelésre jogosult pénztárak,"));
        // No denied register: the choice holds again.
        FilterSql g(DbEngine::Sqlite);
        // An empty denied list with nothing checked adds nothing, as for any other group.
        QVERIFY(!FilterGroup(g, entries({}, "7"), kRegisterNameLabel, QStringLiteral("p.id"),
                             [] { return QList<int>{}; }));
    }

    void finishDescription_data()
    {
        QTest::addColumn<QStringList>("phrases");
        QTest::addColumn<QStringList>("finished");
        QTest::addRow("empty") << QStringList{} << QStringList{};
        // Only the final phrase's trailing comma becomes a full stop; earlier phrases keep theirs.
        QTest::addRow("only the last") << QStringList{"a név \"K\" részlettel kezdődik,", "a sorszám 1 - 2,"}
                                       << QStringList{"a név \"K\" részlettel kezdődik,", "a sorszám 1 - 2."};
        // In equals mode the space before the comma stays, so the phrase ends in " .".
        QTest::addRow("equals mode") << QStringList{"a név: \"K\" ,"} << QStringList{"a név: \"K\" ."};
        // A phrase ending in a date's full stop and a comma loses just the comma, not gaining a
        // second full stop.
        QTest::addRow("ends with a date") << QStringList{"a dátum 2024.03.05. dátumig,", "x 2024.03.05.,"}
                                          << QStringList{"a dátum 2024.03.05. dátumig,", "x 2024.03.05."};
    }
    void finishDescription()
    {
        QFETCH(QStringList, phrases);
        QFETCH(QStringList, finished);
        FinishDescription(phrases);
        QCOMPARE(phrases, finished);
    }

    void fillCheckList_data() { test::addEngineRows(); }
    void fillCheckList()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(QStringLiteral("create table penztarak (id integer, megnevezes varchar(50), penznem "
                               "varchar(10), sorrend integer)"));
        db.exec(QStringLiteral(
            "insert into penztarak values (1, 'Zöld', 'Ft', 3), (2, 'Alma', 'EUR', 1), (3, 'Kék', 'Ft', 2)"));

        // The third argument is an extra condition and the fourth adds an entry; the last two
        // columns give name and code. Without an order argument the entries come sorted by name,
        // all unchecked.
        QCOMPARE(FillCheckList(db, QStringLiteral("penztarak"), QString(), false,
                               QStringLiteral("megnevezes"), QStringLiteral("id")),
                 (QList<FilterGroupEntry>{{"2", "Alma", false}, {"3", "Kék", false}, {"1", "Zöld", false}}));
        // id>1 drops row 1 and "sorrend desc" puts Kék (2) before Alma (1). The true argument
        // appends an "(Üres)" entry with code 0 at the end.
        QCOMPARE(
            FillCheckList(db, QStringLiteral("penztarak"), QStringLiteral("id>1"), true,
                          QStringLiteral("megnevezes"), QStringLiteral("id"), QStringLiteral("sorrend desc")),
            (QList<FilterGroupEntry>{{"3", "Kék", false}, {"2", "Alma", false}, {"0", "(Üres)", false}}));
        // A derived table with an alias can stand in for the table name, and the code column is
        // given in different case (PENZNEM) from the selected penznem.
        QCOMPARE(FillCheckList(db, QStringLiteral("(select distinct penznem from penztarak) pn"), QString(),
                               false, QStringLiteral("penznem"), QStringLiteral("PENZNEM")),
                 (QList<FilterGroupEntry>{{"EUR", "EUR", false}, {"Ft", "Ft", false}}));
        // A failing query, here on a missing table, yields an empty list.
        QVERIFY(FillCheckList(db, QStringLiteral("nosuchtable"), QString(), true, QStringLiteral("a"),
                              QStringLiteral("b"))
                    .isEmpty());
    }

    void fillUserCheckList_data() { test::addEngineRows(); }
    void fillUserCheckList()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        QVERIFY(FillUserCheckList(db, true).isEmpty()); // no table: empty, no error
        ScriptedMessages messages;
        QVERIFY(EnsureSystemSchema(db, messages)); // seeds the administrator
        // The login containing -DELETED- is missing from both results below. The administrator
        // that EnsureSystemSchema seeded appears with code NULL as Rendszergazda, after the logins
        // sorted by login.
        db.exec(QStringLiteral("insert into felhasznalok (loginname, password, fullname) values "
                               "('kiss', 'x', 'Kiss Anna'), ('Nagy-DELETED-1', 'x', 'Nagy Béla'), "
                               "('bodo', 'x', 'Bodó Ede')"));
        QCOMPARE(FillUserCheckList(db, false), (QList<FilterGroupEntry>{{"bodo", "Bodó Ede", false},
                                                                        {"kiss", "Kiss Anna", false},
                                                                        {"NULL", "Rendszergazda", false}}));
        // With true, each name shows the login followed by the full name in parentheses; the
        // administrator's name is unchanged.
        QCOMPARE(FillUserCheckList(db, true), (QList<FilterGroupEntry>{{"bodo", "bodo (Bodó Ede)", false},
                                                                       {"kiss", "kiss (Kiss Anna)", false},
                                                                       {"NULL", "Rendszergazda", false}}));
    }
};

QTEST_GUILESS_MAIN(TestFilterBuilders)
#include "tst_filterbuilders.moc"
