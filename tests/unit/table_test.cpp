// The CSV table: the header's columns, the quoting and character set of the fields,
// rows longer than the writer's buffer, the picks, and chart figures that are the text
// report's own, sheet for sheet.
#include "receiver/table.h"
#include "support.h"

#include "model/bank.h"
#include "report/report.h"
#include "text/cp437.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// What `write` puts on a stream.
template <class Write> std::string written(Write write) {
    // A temporary file is opened in binary mode, so the CR LF line ends and the UTF-8 bytes come
    // back unchanged on Windows too.
    std::FILE *file = std::tmpfile();
    write(file);
    // The position after writing is taken as the length, so `write` must leave the stream at its
    // end.
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    return text;
}

std::string header_line() {
    return written([](std::FILE *f) { write_table_header(f, CsvForm::Standard); });
}
// By position: the file's name, sender, date, message id, message number, whether the answers are
// exact, and the sheet's number within its source. Message number 0 means that the sheet came from
// no message, which leaves the column `mensaje` empty.
SheetOrigin file_origin(const char *name) { return {name, "", "", "", 0, true, 1}; }
std::string row_line(const char *name = "hoja.sav", bool complete = true,
                     CsvForm form = CsvForm::Standard) {
    return written([&](std::FILE *f) { write_table_row(f, form, file_origin(name), complete); });
}

// The fields of one CSV line that ends with CR LF, quotes undone.
std::vector<std::string> fields_of(const std::string &line) {
    EXPECT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    // Starts with one field and adds one at each separator, so a line with n separators gives n +
    // 1 fields, the empty ones included.
    std::vector<std::string> fields(1);
    bool quoted = false;
    // Stops before the CR LF, which also keeps the look ahead at `line[i + 1]` inside the line.
    for (std::size_t i = 0; i + 2 < line.size(); i++) {
        char c = line[i];
        // A doubled quote must be looked for before a single one, or it would close the field and
        // open it again. For example, `"a""b"` gives `a"b`.
        if (quoted && c == '"' && line[i + 1] == '"') {
            fields.back() += '"';
            i++;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quote is left open";
    return fields;
}

// Pairs each value with its column's name, so that tests need no positions. Reading a name that
// the header lacks gives an empty text, so names must be spelled as in the header.
std::map<std::string, std::string>
row_by_column(const SheetOrigin &origin = file_origin("hoja.sav")) {
    std::vector<std::string> names  = fields_of(header_line());
    std::vector<std::string> values = fields_of(
        written([&](std::FILE *f) { write_table_row(f, CsvForm::Standard, origin, true); }));
    EXPECT_EQ(names.size(), values.size());
    std::map<std::string, std::string> row;
    // The expectation above does not stop the test, so the loop is bounded by the shorter of the
    // two lists.
    for (std::size_t i = 0; i < names.size() && i < values.size(); i++)
        row[names[i]] = values[i];
    return row;
}

TEST_F(FreshState, HeaderNamesEveryColumnOnceInItsPlace) {
    std::string line = header_line();
    // `rfind` with position 0 can match only at the start, so a result of 0 means that the line
    // begins with this text.
    EXPECT_EQ(line.rfind("archivo,nombre,ubicacion_actual,lugar_nacimiento,", 0), 0u);
    std::vector<std::string> names = fields_of(line);
    // file, 27 answers, completo, 92 figures, 28 + 10 picks, 282 ratings, the message's
    // four fields, respuestas_exactas, duplicado_de, respuestas_recortadas
    ASSERT_EQ(names.size(), 448u);
    // A set drops repeated names, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string &name : names)
        EXPECT_TRUE(std::regex_match(name, std::regex("[a-z][a-z0-9_]*"))) << name;
    // Positions count from 0. The 92 figures fill 29 to 120: 7 rays, 14 types and 2 lines, each
    // group going through all its names for one view before the next view. Picks and ratings
    // alternate current and past instead, so `af141_ant` stands at 159 + 2 * 140 + 1 = 440.
    const std::pair<int, const char *> places[] = {
        {0,   "archivo"              },
        {27,  "confianza_fisico"     },
        {28,  "completo"             },
        {29,  "r1_act"               },
        {35,  "r7_act"               },
        {36,  "r1_ant"               },
        {43,  "r1_comb"              },
        {50,  "r1_dif"               },
        {57,  "r1a_act"              },
        {58,  "r1b_act"              },
        {70,  "r7b_act"              },
        {71,  "r1a_ant"              },
        {112, "r7b_dif"              },
        {113, "dura_act"             },
        {114, "suave_act"            },
        {120, "suave_dif"            },
        {121, "asp1_act"             },
        {122, "asp1_ant"             },
        {147, "asp14_act"            },
        {148, "asp14_ant"            },
        {149, "rasgo1_act"           },
        {158, "rasgo5_ant"           },
        {159, "af1_act"              },
        {160, "af1_ant"              },
        {440, "af141_ant"            },
        {441, "remitente"            },
        {442, "fecha_envio"          },
        {443, "id_mensaje"           },
        {444, "mensaje"              },
        {445, "respuestas_exactas"   },
        {446, "duplicado_de"         },
        {447, "respuestas_recortadas"},
    };
    for (const auto &[index, name] : places)
        EXPECT_EQ(names[static_cast<std::size_t>(index)], name) << index;
}

TEST_F(FreshState, FieldsAreQuotedWhereTheyMustAndAnswersComeInUtf8) {
    std::strcpy(answer_sheet.demographic[0], "Peña, Zoë"_cp437); // code page 437
    std::strcpy(answer_sheet.demographic[1], "dijo \"sí\""_cp437);
    std::strcpy(answer_sheet.demographic[2], "  espacios  ");
    // The last two bytes are the full block and the Greek alpha in code page 437; they must come
    // out as the UTF-8 forms of those signs.
    std::strcpy(answer_sheet.demographic[3], "~`\xDB\xE0");
    // A carriage return alone, without a line feed, is enough to make the field need quotes.
    std::strcpy(answer_sheet.demographic[4], "uno\rdos");
    std::string line = row_line("a,\"b\".sav", false);
    // The comma and the quotes make the first three fields quoted, with each inner quote doubled.
    // The spaces around the fourth are kept and need no quotes, and the unanswered sixth answer
    // leaves nothing between its commas.
    EXPECT_EQ(line.rfind("\"a,\"\"b\"\".sav\",\"Peña, Zoë\",\"dijo \"\"sí\"\"\",  espacios  ,"
                         "~`█α,\"uno\rdos\",,",
                         0),
              0u)
        << line.substr(0, 80);
    // The first line feed is the last byte, so nothing within the row breaks the line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);

    // The name is written as given, not converted: here it is UTF-8 already.
    EXPECT_EQ(row_line("año.sav").rfind("año.sav,", 0), 0u);
    EXPECT_EQ(row_by_column()["completo"], "1");
    // Position 28 is `completo`, after the file's name and the 27 answers.
    EXPECT_EQ(fields_of(row_line("x", false))[28], "0");
}

// The spreadsheet's form: the same fields and quoting rules, with ";" between fields
// and a decimal comma; the byte-order mark opens the file, not each row.
TEST_F(FreshState, TheExcelFormSeparatesBySemicolonsWithADecimalComma) {
    // These ratings give figures with a fraction, such as 83.33, so that the decimal comma shows.
    for (AnswerPair &r : answer_sheet.ratings)
        r = {2, 5};
    std::strcpy(answer_sheet.demographic[0], "Ana; María, \"Ani\""_cp437); // code page 437
    std::string standard = row_line("a;b.sav");
    std::string excel    = row_line("a;b.sav", true, CsvForm::Excel);
    EXPECT_EQ(excel.rfind("\"a;b.sav\";\"Ana; María, \"\"Ani\"\"\";", 0), 0u)
        << excel.substr(0, 60);
    EXPECT_EQ(excel.find('\n'), excel.size() - 1);
    // Field for field the standard row, each number with a comma for its point.
    std::vector<std::string> fields = fields_of(standard);
    // The expected row is built from the standard one, so a difference in content, order or
    // quoting between the two forms shows up.
    std::string expected;
    for (std::size_t i = 0; i < fields.size(); i++) {
        std::string field = fields[i];
        if (i > 0) expected += ';';
        // Only a text that is wholly a number with two decimals is changed: 83.33 becomes 83,33,
        // while whole numbers such as ratings and picks stay as they are.
        if (std::regex_match(field, std::regex("-?[0-9]+\\.[0-9][0-9]")))
            field[field.find('.')] = ',';
        // A comma does not ask for quotes in this form, as it separates nothing; this is why 83,33
        // can stand bare.
        bool quote = field.find_first_of(";\"") != std::string::npos;
        expected +=
            quote ? "\"" + std::regex_replace(field, std::regex("\""), "\"\"") + "\"" : field;
    }
    EXPECT_EQ(excel, expected + "\r\n");
    EXPECT_NE(excel.find(";83,33;33,33;"), std::string::npos) << "figures with a decimal comma";
    // The opening bytes are written by a call of their own, apart from the header and the rows, so
    // a file gets them once.
    std::string start = written([](std::FILE *f) { csv_start_file(f, CsvForm::Excel); });
    EXPECT_EQ(start, "\xEF\xBB\xBF");
    EXPECT_EQ(written([](std::FILE *f) { csv_start_file(f, CsvForm::Standard); }), "");
}

TEST_F(FreshState, ARowLongerThanTheWritersBufferComesWhole) {
    for (int item = 0; item < demographic_count; item++) {
        char *answer = answer_sheet.demographic[item];
        // Every three bytes of the answer become five in the file: the quote is doubled, the é
        // takes two bytes in UTF-8 and the comma stays one. The row thus grows well beyond the
        // stored text.
        for (int k = 0; k < answer_length; k++)
            answer[k] = k % 3 == 0 ? '"' : k % 3 == 1 ? '\x82' : ','; // " é ,
        // An answer has room for `answer_length` bytes and the closing zero, so this is the
        // longest one that the sheet can hold.
        answer[answer_length] = '\0';
    }
    std::vector<std::string> fields = fields_of(row_line());
    ASSERT_EQ(fields.size(), 448u);
    std::string expected;
    // Holds the answer without the CSV's own quoting, because `fields_of` has already undone it.
    for (int k = 0; k < answer_length; k++)
        expected += k % 3 == 0 ? "\"" : k % 3 == 1 ? "é" : ",";
    for (int item = 1; item <= demographic_count; item++)
        EXPECT_EQ(fields[static_cast<std::size_t>(item)], expected) << item;
}

TEST_F(FreshState, PicksWithTheAspirationThatEachRankingLeavesOver) {
    // The current ranking holds 2 to 14 in its 13 places. The past one holds 1 to 6 and then
    // zeros, so it is unfinished and no single aspiration is left over.
    for (int k = 0; k < aspiration_places; k++)
        answer_sheet.aspiration_picks[k] = {k + 2, k < 6 ? k + 1 : 0};
    // Only the first and last trait places are filled. The places between keep the 0 of the fresh
    // sheet, which the table writes as "0" and not as an empty field, unlike an unanswered rating.
    answer_sheet.trait_picks[0]            = {28, 3};
    answer_sheet.trait_picks[4]            = {7, 0};
    std::map<std::string, std::string> row = row_by_column();
    EXPECT_EQ(row["asp1_act"], "2");
    EXPECT_EQ(row["asp1_ant"], "1");
    EXPECT_EQ(row["asp13_act"], "14");
    EXPECT_EQ(row["asp13_ant"], "0");
    EXPECT_EQ(row["asp14_act"], "1"); // 2..14 leave out 1
    EXPECT_EQ(row["asp14_ant"], "0"); // an unfinished ranking leaves nothing
    EXPECT_EQ(row["rasgo1_act"], "28");
    EXPECT_EQ(row["rasgo1_ant"], "3");
    EXPECT_EQ(row["rasgo2_act"], "0");
    EXPECT_EQ(row["rasgo5_act"], "7");
    EXPECT_EQ(row["rasgo5_ant"], "0");
}

// Each rating as given, not reversed, empty when unanswered; the message's fields,
// empty for a file that is no message.
TEST_F(FreshState, RatingsAsGivenAndWhereTheSheetCameFrom) {
    // Index 0 is the column pair `af1`, so index 108 below is `af109`. The 0 there is an
    // unanswered past rating and must give an empty field.
    answer_sheet.ratings[0]                                = {1, 7};
    answer_sheet.ratings[108]                              = {2, 0}; // the reversed statement
    SheetOrigin message                                    = {"buzon.mbox",
                                                              "ana@example.org",
                                                              "2026-12-16T09:30:00-06:00",
                                                              "abc@example.org",
                                                              3,
                                                              false,
                                                              1};
    message.duplicate_of                                   = "buzon.mbox#1";
    std::map<std::string, std::string> row                 = row_by_column(message);
    const std::pair<const char *, const char *> expected[] = {
        {"af1_act",            "1"                        },
        {"af1_ant",            "7"                        },
        {"af109_act",          "2"                        },
        {"af109_ant",          ""                         },
        {"af2_act",            ""                         },
        {"remitente",          "ana@example.org"          },
        {"fecha_envio",        "2026-12-16T09:30:00-06:00"},
        {"id_mensaje",         "abc@example.org"          },
        {"mensaje",            "3"                        },
        {"respuestas_exactas", "0"                        },
        {"duplicado_de",       "buzon.mbox#1"             },
    };
    for (const auto &[column, value] : expected)
        EXPECT_EQ(row[column], value) << column;
    // The same sheet read from a plain file: the answers count as exact and the four fields of the
    // message stay empty.
    std::map<std::string, std::string> file = row_by_column();
    for (const char *column : {"remitente", "fecha_envio", "id_mensaje", "mensaje"})
        EXPECT_EQ(file[column], "") << column;
    EXPECT_EQ(file["respuestas_exactas"], "1");
    EXPECT_EQ(file["duplicado_de"], "");
    // A later sheet of a message, and of a text file, names its place in `archivo`.
    for (const auto &[origin, archivo] : {
             // The first sheet of a source keeps the bare file name. A later one gets "#" and its
             // number, or, within a message, "#", the message's number, ":" and the sheet's
             // number: sheet 2 of message 3 gives "#3:2".
             std::pair{SheetOrigin{"buzon.mbox", "", "", "", 3, true, 2},  "buzon.mbox#3:2"},
             std::pair{SheetOrigin{"buzon.mbox", "", "", "", 3, true, 1},  "buzon.mbox"    },
             std::pair{SheetOrigin{"cuerpos.txt", "", "", "", 0, true, 4}, "cuerpos.txt#4" }
    })
        EXPECT_EQ(row_by_column(origin)["archivo"], archivo);
}

// An answer that arrived shortened shows its "…" again, and the row counts them.
TEST_F(FreshState, AnswersShortenedForTheMailEndWithTheMarkAndAreCounted) {
    std::snprintf(answer_sheet.demographic[0], answer_length + 1, "%s", "Ana Marí"_cp437);
    std::snprintf(answer_sheet.demographic[5], answer_length + 1, "Maestra, luego");
    // These three dots belong to the answer itself. Its bit is not set below, so the text stays as
    // it is and is not counted.
    std::snprintf(answer_sheet.demographic[6], answer_length + 1, "Lo dicho...");
    SheetOrigin origin                     = file_origin("correo.txt");
    // Bit i stands for answer i, counted from 0. Bits 0 and 5 mark `nombre` and
    // `ocupaciones_anteriores`, so the count in the row is 2.
    origin.shortened_answers               = 1u << 0 | 1u << 5;
    std::map<std::string, std::string> row = row_by_column(origin);
    EXPECT_EQ(row["nombre"], "Ana Mar\xC3\xAD\xE2\x80\xA6");
    EXPECT_EQ(row["ocupaciones_anteriores"], "Maestra, luego\xE2\x80\xA6");
    // The raw line is needed here, since `fields_of` removes the quotes. The mark must stand
    // inside them, or it would follow a field that is already closed.
    std::string line =
        written([&](std::FILE *f) { write_table_row(f, CsvForm::Standard, origin, true); });
    EXPECT_NE(line.find(",\"Maestra, luego\xE2\x80\xA6\","), std::string::npos) << "quoted whole";
    EXPECT_EQ(row["materias_favoritas"], "Lo dicho...");
    EXPECT_EQ(row["respuestas_recortadas"], "2");
    EXPECT_EQ(row_by_column()["respuestas_recortadas"], "0");
}

// The codebook describes every column of the table, in its order; the rating columns
// carry their statement's bank entry, its text without markup.
TEST_F(FreshState, TheCodebookDescribesEveryColumnInOrder) {
    std::vector<std::string> names = fields_of(header_line());
    std::string codebook = written([](std::FILE *f) { write_codebook(f, CsvForm::Standard); });
    std::vector<std::vector<std::string>> rows;
    // Each piece keeps its CR LF, because `fields_of` expects a line to end with it; the next
    // search starts just after.
    for (std::size_t start = 0, end; (end = codebook.find("\r\n", start)) != std::string::npos;
         start             = end + 2) {
        // Descriptions and texts hold no line break, so each row is one line.
        rows.push_back(fields_of(codebook.substr(start, end + 2 - start)));
        // Stops the test on a row of another width, as the checks below read the fields 0 to 8
        // directly.
        ASSERT_EQ(rows.back().size(), 9u) << rows.size();
    }
    // One row more than there are columns, for the codebook's own heading. That is why the
    // description of column i is in row i + 1.
    ASSERT_EQ(rows.size(), names.size() + 1);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"columna", "descripcion", "afirmacion", "rayo", "tipo",
                                        "general", "invertida", "omitida", "texto"}));
    for (std::size_t i = 0; i < names.size(); i++) {
        EXPECT_EQ(rows[i + 1][0], names[i]);
        EXPECT_FALSE(rows[i + 1][1].empty()) << names[i];
    }
    std::map<std::string, std::vector<std::string>> by_name;
    for (const auto &row : rows)
        by_name[row[0]] = row;
    // Statements count from 0 in the bank and from 1 in the column names, so `statements[0]` is
    // checked against `af1_ant`.
    for (int i = 0; i < statement_count; i++) {
        const Statement &s           = statements[i];
        std::vector<std::string> row = by_name["af" + std::to_string(i + 1) + "_ant"];
        EXPECT_EQ(row[2], std::to_string(i + 1));
        EXPECT_EQ(row[3], std::to_string(s.ray));
        // A statement with neither type flag has an empty type field.
        EXPECT_EQ(row[4], s.flags & TYPE_A ? "A" : s.flags & TYPE_B ? "B" : "");
        EXPECT_EQ(row[5], s.flags & GENERAL ? "1" : "0");
        EXPECT_EQ(row[6], s.reversed ? "1" : "0");
        EXPECT_EQ(row[7], s.skipped ? "1" : "0");
        EXPECT_EQ(row[8].find('<'), std::string::npos) << i + 1;
        // Together with the search for "<", this tells a text whose markup was removed from one
        // that was lost altogether.
        EXPECT_GT(row[8].size(), 20u);
    }
    EXPECT_EQ(by_name["af109_act"][6], "1");
    EXPECT_EQ(by_name["af97_act"][7], "1");
    // Chart figures carry the ray and type that they belong to. The lines cover no single ray, so
    // `dura_act` has none, and a column that is no rating, such as `nombre`, leaves `general`
    // empty.
    EXPECT_EQ(by_name["r5b_dif"][3], "5");
    EXPECT_EQ(by_name["r5b_dif"][4], "B");
    EXPECT_EQ(by_name["dura_act"][3], "");
    EXPECT_EQ(by_name["nombre"][5], "");
}

// In the spreadsheet's form a text that a spreadsheet could take for a formula keeps an
// apostrophe before it, wherever it stands; the standard form, for R and pandas, keeps
// every text exact, and figures are never guarded.
TEST_F(FreshState, TheExcelFormKeepsTextsThatCouldStartAFormulaAsText) {
    // Only the first character decides: "=", "+", "-" and "@" get the apostrophe, while a leading
    // space or an "=" further on does not. In the one field that also needs quotes, the apostrophe
    // goes inside them.
    const std::pair<const char *, const char *> answers[] = {
  // answer (code page 437)           field in the Excel form
        {"=1+1",                       "'=1+1"                                  },
        {"+34 600 000 000",            "'+34 600 000 000"                       },
        {"-3",                         "'-3"                                    },
        {"@SUMA(A1)",                  "'@SUMA(A1)"                             },
        {"=HIPERVINCULO(\"x\";\"y\")", "\"'=HIPERVINCULO(\"\"x\"\";\"\"y\"\")\""},
        {"=cmd|' /c calc'!a0",         "'=cmd|' /c calc'!a0"                    },
        {" =1+1",                      " =1+1"                                  },
        {"1=1",                        "1=1"                                    },
        {"0012",                       "0012"                                   },
        {"",                           ""                                       },
    };
    // The 10 is the number of entries in `answers`, here and in the loop below; it must change
    // with the list.
    for (int i = 0; i < 10; i++)
        std::strcpy(answer_sheet.demographic[i], answers[i].first);
    answer_sheet.ratings[0]                     = {7, 1}; // a negative difference
    std::string excel                           = row_line("=hoja.sav", true, CsvForm::Excel);
    std::map<std::string, std::string> standard = row_by_column(file_origin("=hoja.sav"));
    EXPECT_EQ(excel.rfind("'=hoja.sav;", 0), 0u) << excel.substr(0, 40);
    std::string expected_answers;
    for (const auto &[answer, field] : answers)
        expected_answers += std::string(field) + ";";
    // The ten answers must follow the file's name directly and without a gap. The first ";" ends
    // the name's field, as the name itself holds none.
    EXPECT_EQ(excel.find(expected_answers), excel.find(';') + 1) << excel.substr(0, 200);
    EXPECT_EQ(standard["archivo"], "=hoja.sav");
    // Position i + 1, because the file's name comes first. The standard form gives back each
    // answer exactly as it was stored.
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(fields_of(row_line())[static_cast<std::size_t>(i + 1)], answers[i].first);
    EXPECT_NE(excel.find(";-"), std::string::npos) << "a negative figure stays a number";
    EXPECT_EQ(excel.find(";'-"), excel.find(";'-3;")) << "only the answer is guarded";
    // The separators and the quoting of the form decide nothing here: a tab or a carriage
    // return at the start is guarded too, and the standard form leaves both alone.
    for (const char *text : {"\tx", "\rx"}) {
        for (CsvForm form : {CsvForm::Standard, CsvForm::Excel}) {
            // Uses the row writer directly: a row is begun with its stream and form, takes its
            // fields, and is then ended, which writes the CR LF.
            std::string line  = written([&](std::FILE *f) {
                CsvRow row;
                csv_begin_row(row, f, form);
                csv_text(row, text);
                csv_end_row(row);
            });
            // The carriage return needs quotes in both forms and the tab in neither. The
            // apostrophe goes inside the quotes, before the text's first character.
            std::string quote = text[0] == '\r' ? "\"" : "";
            std::string guard = form == CsvForm::Excel ? "'" : "";
            EXPECT_EQ(line, quote + guard + text + quote + "\r\n");
        }
    }
}

// The codebook of the Excel form says which columns hold texts that may carry the
// apostrophe; the standard one says nothing of it.
TEST_F(FreshState, TheExcelCodebookTellsOfTheApostrophe) {
    std::string excel    = written([](std::FILE *f) { write_codebook(f, CsvForm::Excel); });
    std::string standard = written([](std::FILE *f) { write_codebook(f, CsvForm::Standard); });
    std::vector<std::string> noted;
    for (std::size_t start = 0, end; (end = excel.find("\r\n", start)) != std::string::npos;
         start             = end + 2) {
        // The CR LF is left off, as the line is only searched and not passed to `fields_of`. The
        // column's name is what stands before the first ";".
        std::string line = excel.substr(start, end - start);
        if (line.find("lleva delante un apóstrofo") != std::string::npos)
            noted.push_back(line.substr(0, line.find(';')));
    }
    // Kept in the order of the table: the file's name, the 27 answers, then the text columns about
    // the message and the duplicate. The comparison checks that order too, and that no column of
    // figures or ratings carries the note.
    std::vector<std::string> expected = {"archivo"};
    for (int item = 0; item < demographic_count; item++)
        expected.push_back(fields_of(header_line())[static_cast<std::size_t>(item + 1)]);
    for (const char *name : {"remitente", "fecha_envio", "id_mensaje", "duplicado_de"})
        expected.push_back(name);
    EXPECT_EQ(noted, expected);
    EXPECT_EQ(standard.find("apóstrofo"), std::string::npos);
}

// The cells that the table hands to a workbook's sheet, row by row.
struct RecordedCell {
    // The kind decides which of the other members count: `text` for a text, `number` for a whole
    // number, and `number` with `decimals` for a figure.
    CellKind kind;
    std::string text;
    double number;
    int decimals;
};
using RecordedRows = std::vector<std::vector<RecordedCell>>;

// Stands in for the workbook's writer and keeps every row that `put` hands over. `put` is a plain
// function pointer, so a lambda passed here can capture nothing and must take its data from
// globals.
RecordedRows recorded(void (*put)(SheetRows &rows)) {
    RecordedRows lines;
    // Called once for each row. The callback captures nothing either, so it reaches the list
    // through `rows.sheet`, which must point to a `RecordedRows`.
    SheetRows rows = {[](SheetRows &rows, const WorkbookCell *cells, int count) {
                          auto &lines = *static_cast<RecordedRows *>(rows.sheet);
                          lines.emplace_back();
                          for (int i = 0; i < count; i++)
                              lines.back().push_back({cells[i].kind, cells[i].text, cells[i].number,
                                                      cells[i].decimals});
                      },
                      &lines};
    put(rows);
    return lines;
}

// A cell as the CSV shows it: a text as it is, a whole number in digits, a figure with
// its decimals, an empty cell as nothing.
std::string as_csv_field(const RecordedCell &cell) {
    // Starts empty, so a cell of the kind `Empty` falls through all the cases and gives an empty
    // text.
    char shown[64] = "";
    if (cell.kind == CellKind::Text) return cell.text;
    if (cell.kind == CellKind::Whole) std::snprintf(shown, sizeof shown, "%.0f", cell.number);
    if (cell.kind == CellKind::Number)
        std::snprintf(shown, sizeof shown, "%.*f", cell.decimals, cell.number);
    return shown;
}

// Kept at namespace scope so that the lambda handed to `recorded` can use it without a capture.
const SheetOrigin workbook_message = {
    "buzon.mbox", "ana@example.org", "2026-12-16T09:30:00-06:00", "0012@example.org", 3, true};

// A workbook's rows are the CSV's fields, each with its kind: the texts as text (also
// those that look like numbers or formulas, and without the spreadsheet CSV's
// apostrophe), the figures as numbers with two decimals, the ratings, picks and flags
// as whole numbers, nothing where the CSV has an empty field.
TEST_F(FreshState, AWorkbookGetsTheTablesFieldsAsTypedCells) {
    std::strcpy(answer_sheet.demographic[0], "=1+1");
    std::strcpy(answer_sheet.demographic[1], "0012");
    std::strcpy(answer_sheet.demographic[2], "Peña, 1/2"_cp437); // code page 437
    answer_sheet.ratings[0] = {7, 1};
    // The missing past rating must give an empty cell in `af6_ant`, not the number 0.
    answer_sheet.ratings[5] = {3, 0};
    RecordedRows header     = recorded(put_table_header);
    RecordedRows row =
        recorded([](SheetRows &rows) { put_table_row(rows, workbook_message, false); });
    std::vector<std::string> names  = fields_of(header_line());
    std::vector<std::string> fields = fields_of(written(
        [&](std::FILE *f) { write_table_row(f, CsvForm::Standard, workbook_message, false); }));
    ASSERT_EQ(header.size(), 1u);
    ASSERT_EQ(row.size(), 1u);
    ASSERT_EQ(header[0].size(), names.size());
    ASSERT_EQ(row[0].size(), fields.size());
    // The names match 7 rays, 14 types and 2 lines in four views, which makes the 92 figures.
    const std::regex figure("(r[1-7][ab]?|dura|suave)_(act|ant|comb|dif)");
    const std::regex text("archivo|remitente|fecha_envio|id_mensaje|duplicado_de");
    for (std::size_t i = 0; i < names.size(); i++) {
        EXPECT_EQ(header[0][i].kind, CellKind::Text) << names[i];
        EXPECT_EQ(header[0][i].text, names[i]);
        const RecordedCell &cell = row[0][i];
        EXPECT_EQ(as_csv_field(cell), fields[i]) << names[i];
        // The 27 answers are told by their positions 1 to 27, the other text columns by name.
        bool is_text = std::regex_match(names[i], text) || (i >= 1 && i <= 27);
        // Texts are tested before empty fields, because a text column without content is still a
        // cell of the kind `Text`. Only ratings and other numbers become `Empty`.
        if (is_text)
            EXPECT_TRUE(cell.kind == CellKind::Text) << names[i];
        else if (fields[i].empty())
            EXPECT_EQ(cell.kind, CellKind::Empty) << names[i];
        else if (std::regex_match(names[i], figure))
            EXPECT_TRUE(cell.kind == CellKind::Number && cell.decimals == 2) << names[i];
        else
            EXPECT_EQ(cell.kind, CellKind::Whole) << names[i];
    }
    // Finds a cell by its column's name, as the cells themselves carry only their place in the
    // row.
    std::map<std::string, std::size_t> column;
    for (std::size_t i = 0; i < names.size(); i++)
        column[names[i]] = i;
    EXPECT_EQ(row[0][1].text, "=1+1");
    EXPECT_EQ(row[0][3].text, "Peña, 1/2");
    EXPECT_EQ(row[0][column["af6_ant"]].kind, CellKind::Empty);
    EXPECT_EQ(row[0][column["af1_act"]].number, 7);
    EXPECT_TRUE(std::any_of(row[0].begin(), row[0].end(), [](const RecordedCell &cell) {
        return cell.kind == CellKind::Number && cell.number < 0;
    })) << "a negative figure";

    // The codebook's rows, the header first, are those of the standard CSV.
    RecordedRows codebook = recorded(put_codebook);
    std::string csv       = written([](std::FILE *f) { write_codebook(f, CsvForm::Standard); });
    std::size_t start     = 0;
    // Walks the CSV line by line beside the recorded rows; `start` moves past each line's CR LF.
    for (const std::vector<RecordedCell> &line : codebook) {
        std::size_t end = csv.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        std::vector<std::string> expected = fields_of(csv.substr(start, end + 2 - start));
        start                             = end + 2;
        ASSERT_EQ(line.size(), expected.size());
        for (std::size_t i = 0; i < line.size(); i++)
            EXPECT_EQ(as_csv_field(line[i]), expected[i]) << expected[0];
    }
    // The CSV is used up exactly when the recorded rows end, so neither of the two has rows that
    // the other lacks.
    EXPECT_EQ(start, csv.size());
    EXPECT_EQ(codebook.size(), names.size() + 1);
}

// The text report of the sheet; in it, the figure of each chart row, named as the
// table names its column. The compared view repeats the current and past rows.
std::map<std::string, std::string> report_figures() {
    // The report is asked for in Latin-1, so the patterns below are converted to it as well;
    // otherwise the accented letters would not match byte for byte.
    std::string report                              = written([](std::FILE *f) {
        write_report({f, OutputForm::text, CharacterSet::latin1});
    });
    // Leads from the end of a chart's title to the ending of the column names. The compared view
    // has an empty one, which makes its repeated rows be skipped.
    const std::map<std::string, const char *> views = {
        {"ACTUALMENTE",                                  "act" },
        {"ANTERIORMENTE",                                "ant" },
        {"ACTUALMENTE y ANTERIORMENTE combinados",       "comb"},
        {"ANTERIORMENTE frente a ACTUALMENTE comparado", ""    },
        {"Diferencia de ANTERIORMENTE a ACTUALMENTE",    "dif" },
    };
    const std::regex title("^ (?:Rayos|Tipos de Rayo|Líneas de Rayo) (.*):$"_latin1);
    // The groups are the ray's digit, the type's letter, the line's name, the view's label and the
    // figure. Under the title for ANTERIORMENTE, a row that starts with "Rayo 3B: 45.00%: " is
    // kept as `r3b_ant` with the text "45.00".
    const std::regex row("^(?:Rayo (\\d)([AB]?)|(Dura |Suave) Líneas de Rayo)"
                         "( anteriormente| actualmente  )?: *(-?\\d+\\.\\d\\d)%: .*"_latin1);
    std::map<std::string, std::string> figures;
    // Holds from one known title to the next, as the rows do not all name their view. Rows before
    // the first title are passed over.
    std::string suffix;
    std::size_t start = 0;
    for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = report.substr(start, end - start);
        std::smatch m;
        if (std::regex_match(line, m, title) && views.count(m[1].str())) {
            suffix = views.at(m[1].str());
        } else if (std::regex_match(line, m, row) && !suffix.empty()) {
            // The names of the lines keep the trailing space of the pattern, so the comparison
            // needs it too.
            std::string name = m[1].matched ? "r" + m[1].str() : m[3] == "Dura " ? "dura" : "suave";
            // Turns the report's capital letter into the small one of the column names: "B" gives
            // "b".
            if (m[2].length() > 0) name += static_cast<char>(m[2].str()[0] - 'A' + 'a');
            figures[name + "_" + suffix] = m[5];
        }
    }
    return figures;
}

// A way to fill the sheet, called on one that has just been cleared, so it needs to set only what
// it wants answered.
struct FigureSheet {
    const char *name;
    void (*fill)();
};

// clang-format off
const FigureSheet figure_sheets[] = {
    {"every rating 1", [] { for (AnswerPair &r : answer_sheet.ratings) r = {1, 1}; }},
    {"every rating 4", [] { for (AnswerPair &r : answer_sheet.ratings) r = {4, 4}; }},
    {"varied ratings", [] {
        // The remainders give every rating from 1 to 7 and repeat after seven statements.
        // Statement 0 gets {1, 3} and statement 2 gets {4, 2}, so current and past differ.
        for (int i = 0; i < statement_count; i++)
            answer_sheet.ratings[i] = {(i * 5) % 7 + 1, (i * 3 + 2) % 7 + 1};
    }},
    {"random ratings, some unanswered", [] {
        // The fixed seed repeats the same ratings on every run with the same C library. The
        // remainder by 8 gives 0 to 7, where 0 is an unanswered rating.
        std::srand(41);
        for (AnswerPair &r : answer_sheet.ratings)
            r = {std::rand() % 8, std::rand() % 8};
    }},
    {"current answers with few past ones", [] {
        // Only every ninth statement, starting with the first, has a past rating: 16 of the 141.
        // The current ones are all answered.
        for (int i = 0; i < statement_count; i++)
            answer_sheet.ratings[i] = {i % 7 + 1, i % 9 == 0 ? 7 : 0};
    }},
    {"empty sheet", [] {}},
};
// clang-format on

TEST_F(FreshState, ChartFiguresAreTheReportsOwn) {
    std::vector<std::string> names = fields_of(header_line());
    // The columns 29 to 120, which are the 92 chart figures; the end of the range is not included.
    std::vector<std::string> chart_names(names.begin() + 29, names.begin() + 121);
    for (const FigureSheet &sheet : figure_sheets) {
        // The fixture clears the sheet once for the whole test, so each case must remove the
        // ratings of the one before it.
        clear_answer_sheet();
        sheet.fill();
        std::map<std::string, std::string> figures = report_figures();
        std::map<std::string, std::string> row     = row_by_column();
        // Must come before the loop, because reading a missing name with `[]` adds it to the map
        // and would change the size. It also shows that the report has no figure that the table
        // lacks.
        EXPECT_EQ(figures.size(), chart_names.size()) << sheet.name;
        for (const std::string &column : chart_names)
            EXPECT_EQ(row[column], figures[column]) << sheet.name << ": " << column;
    }
}

} // namespace

namespace {

// Integers are written by hand; they must read as printf writes them.
TEST(CsvFields, IntegersAsPrintfWritesThem) {
    // Zero must still give one digit, and `LONG_MIN` has no positive counterpart in a `long`, so
    // its digits cannot be had by simply changing the sign. A `long` has 32 bits on Windows and 64
    // on 64-bit Linux, so the two limits follow the platform.
    const long numbers[] = {0, 7, 10, 141, -1, -38, 1234567890L, LONG_MAX, LONG_MIN};
    for (long number : numbers) {
        std::string line = written([&](std::FILE *f) {
            CsvRow row;
            csv_begin_row(row, f, CsvForm::Standard);
            csv_integer(row, number);
            csv_end_row(row);
        });
        // `std::to_string` is defined to give what printf would write, so it serves as the measure
        // here.
        EXPECT_EQ(line, std::to_string(number) + "\r\n");
    }
}

} // namespace
