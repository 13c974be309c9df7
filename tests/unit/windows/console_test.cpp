// The console layer on Windows. Redirected streams carry the bytes unchanged; in a
// console window (the test makes one of its own) code page 437 text and names show as
// their characters and typed characters arrive in their code page 437 forms.
#include "../support.h"
#include "platform/console.h"
#include "text/cp437.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <utility>
#include <windows.h>

namespace {

TEST_F(FreshState, RedirectedStreamsCarryTheBytesWhateverTheMode) {
    for (const char *mode : {"cp437", ""}) {
        set_variable("ORVA3_CONSOLE", mode);
        // A carriage return and a Ctrl+Z byte are data here, not a line end or the end.
        feed_input("Per\xA3\xC3\xBA\r\na\x1A"
                   "b\nlast");
        char line[510];
        bool cut;
        ASSERT_TRUE(console_read_line(line, sizeof line, cut));
        EXPECT_EQ(std::string(line), "Per\xA3\xC3\xBA\r") << "mode " << mode;
        ASSERT_TRUE(console_read_line(line, sizeof line, cut));
        EXPECT_EQ(std::string(line), "a\x1A"
                                     "b");
        ASSERT_TRUE(console_read_line(line, sizeof line, cut));
        EXPECT_STREQ(line, "last");
        EXPECT_FALSE(console_read_line(line, sizeof line, cut));

        const char shown[] = "Versi\xA2n \xB0\n\xFF!\n";
        EXPECT_EQ(captured_output([&] { console_printf("%s", shown); }), shown);
    }
}

// Standard input and output pointed at a console window for each test: the one the
// tests run in, or else a new one. The tests under Wine run in a terminal for this
// (../../windows/unit.sh): without a display Wine can make no console window of its own.
class ConsoleWindow : public FreshState {
  protected:
    void SetUp() override {
        FreshState::SetUp();
        unset_variable("ORVA3_CONSOLE");
        AllocConsole(); // fails, harmlessly, when there is one already
        // Handles of the test's own, for typing into the window and reading it back.
        input_ =
            CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        output_ =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO screen;
        if (!GetConsoleScreenBufferInfo(output_, &screen)) GTEST_SKIP() << "no console window";
        std::fflush(stdout);
        saved_input_  = _dup(_fileno(stdin));
        saved_output_ = _dup(_fileno(stdout));
        ASSERT_NE(std::freopen("CONIN$", "rb", stdin), nullptr);
        // Standard output as a console process gets it, with leave to read the window's
        // mode: a stream opened for writing alone would pass for a redirected one.
        HANDLE window =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        int window_fd = _open_osfhandle(reinterpret_cast<intptr_t>(window), _O_WRONLY | _O_BINARY);
        ASSERT_GE(window_fd, 0);
        ASSERT_EQ(_dup2(window_fd, _fileno(stdout)), 0);
        _close(window_fd);
        // The test's text starts on a line of its own.
        if (screen.dwCursorPosition.X != 0) console_printf("\n");
        GetConsoleScreenBufferInfo(output_, &screen);
        first_row_ = screen.dwCursorPosition.Y;
    }

    void TearDown() override {
        console_flush(); // nothing held back spills into the next test's window
        for (auto [saved, stream] : {
                 std::pair{saved_output_, stdout},
                 {saved_input_,  stdin }
        })
            if (saved >= 0) {
                _dup2(saved, _fileno(stream));
                _close(saved);
            }
        std::clearerr(stdin);
        CloseHandle(input_);
        CloseHandle(output_);
    }

    // Types `text` (UTF-16) into the window's input, as key presses.
    void type(const std::wstring &text) {
        for (wchar_t c : text) {
            INPUT_RECORD press[2] = {};
            for (int k = 0; k < 2; k++) {
                press[k].EventType                        = KEY_EVENT;
                press[k].Event.KeyEvent.bKeyDown          = k == 0;
                press[k].Event.KeyEvent.wRepeatCount      = 1;
                press[k].Event.KeyEvent.wVirtualKeyCode   = c == L'\r' ? VK_RETURN : 0;
                press[k].Event.KeyEvent.uChar.UnicodeChar = c;
            }
            DWORD written;
            ASSERT_TRUE(WriteConsoleInputW(input_, press, 2, &written));
        }
    }

    // The characters on the `row`th line of the test's text, without the blanks after them.
    std::wstring row_text(SHORT row) {
        wchar_t cells[200];
        DWORD read = 0;
        COORD start{0, static_cast<SHORT>(first_row_ + row)};
        EXPECT_TRUE(ReadConsoleOutputCharacterW(output_, cells, 200, start, &read));
        std::wstring text(cells, read);
        return text.substr(0, text.find_last_not_of(L' ') + 1);
    }

    HANDLE input_    = nullptr;
    HANDLE output_   = nullptr;
    SHORT first_row_ = 0;

  private:
    int saved_input_  = -1;
    int saved_output_ = -1;
};

TEST_F(ConsoleWindow, CodePage437TextShowsAsItsCharacters) {
    console_print("Versión 3. ¿Qué año? ░█ ¡¢\n"_cp437);
    console_print("Ingrese: país: "_cp437);
    EXPECT_EQ(row_text(0), L"Versión 3. ¿Qué año? ░█ ¡¢");
    EXPECT_EQ(row_text(1), L"Ingrese: país:");
}

// A name shows with every character it has, those that code page 437 lacks too (the
// path of a folder named Łukasz); the receiving side's UTF-8 shows as its characters,
// also when a character's bytes come in two writes.
TEST_F(ConsoleWindow, NamesAndUtf8TextShowAsTheirCharacters) {
    console_printf_names("AVISO: Sus resultados están en el archivo %s\n"_cp437,
                         "C:\\\xC5\x81ukasz\\orva3.htm");
    write_utf8_output(stdout, "archivo,nombre\r\na\xC3", 18);
    write_utf8_output(stdout,
                      "\xB1o.sav,\xC5\x81\xC3\xB3"
                      "d\xC5\xBA\r\n",
                      16);
    EXPECT_EQ(row_text(0), L"AVISO: Sus resultados están en el archivo C:\\Łukasz\\orva3.htm");
    EXPECT_EQ(row_text(1), L"archivo,nombre");
    EXPECT_EQ(row_text(2), L"año.sav,Łódź");
}

TEST_F(ConsoleWindow, TypedCharactersArriveInCodePage437) {
    struct {
        std::wstring typed; // without its Enter
        std::string stored;
    } cases[] = {
        {L"Perú, año ¿sí?",                       "Perú, año ¿sí?"_cp437    },
        {L"caja ╔═╗",                           "caja \xC9\xCD\xBB"           },
        {L"Álvaro “sí” — 5 €",              "Alvaro \"sí\" - 5 EUR"_cp437}, // plain forms
        {L"Jose\u0301 A\u0301",                       "José A"_cp437               }, // marks apart from their letters
        {L"中",                                      "?"                           }, // no code page 437 form
        {L"a\U0001F600z",                             "a?z"                         }, // a pair of surrogates: one character
        {std::wstring(L"a") + wchar_t(0xD800) + L"z", "a?z"                         }, // half of a pair
    };
    for (const auto &c : cases) {
        type(c.typed + L"\r");
        char line[510];
        bool cut = true;
        ASSERT_TRUE(console_read_line(line, sizeof line, cut));
        EXPECT_EQ(std::string(line), c.stored);
        EXPECT_FALSE(cut);
    }
}

TEST_F(ConsoleWindow, LongLinesKeep509CharactersAndCtrlZEndsTheInput) {
    type(std::wstring(600, L'á') + L"\rsiguiente\r\x1A\r");
    char line[510];
    bool cut = false;
    ASSERT_TRUE(console_read_line(line, sizeof line, cut));
    EXPECT_EQ(std::string(line), std::string(509, '\xA0'));
    EXPECT_TRUE(cut);
    ASSERT_TRUE(console_read_line(line, sizeof line, cut));
    EXPECT_STREQ(line, "siguiente");
    EXPECT_FALSE(console_read_line(line, sizeof line, cut)); // Ctrl+Z at a line's start
}

} // namespace
