// Benchmark of the table of a mailbox: the built program scoring an mbox of 10,000
// results messages in the forms that mail programs send (8bit, quoted-printable,
// base64, format=flowed, multipart/alternative with a wrapped plain part, hard-wrapped
// plain text), with its peak memory beside that of a call on an mbox of 100; and
// hostile messages, each alone: a Subject of 100 MB, 200,000 parts, a part's header
// field of 100 MB.
#include "bench/support.h"

#include "delivery/mailto.h"
#include "model/bank.h"
#include "model/sheet.h"
#include "model/state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

char program[]       = ORVA3_PROGRAM;
char table_option[]  = "--tabla";
char *const no_env[] = {nullptr};

// The decoded body of the sheet: UTF-8 text with real line breaks.
std::string decoded_body() {
    char body[mail_body_size];
    compose_mail_body(body);
    std::string text;
    for (const char *p = body; *p; p++) {
        if (*p == '%') {
            text += static_cast<char>(std::stoi(std::string(p + 1, 2), nullptr, 16));
            p += 2;
        } else {
            text += *p;
        }
    }
    return text;
}

// Each line broken at the last space within `width`, a longer word cut; with `soft`, a
// flowed text's soft breaks: the space stays at the end of the line.
std::string wrapped(const std::string &text, std::size_t width, bool soft) {
    std::string out, line;
    auto flush = [&] {
        while (line.size() > width) {
            std::size_t space = line.rfind(' ', width - 1);
            std::size_t cut   = space == std::string::npos || space == 0 ? width : space + 1;
            std::string head  = line.substr(0, cut);
            if (!soft && head.back() == ' ') head.pop_back();
            out += head + "\n";
            line = line.substr(cut);
        }
        out += line;
    };
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        flush();
        out += "\n";
        line.clear();
    }
    flush();
    return out;
}

std::string quoted_printable(const std::string &text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t column = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            out += "\n";
            column = 0;
            continue;
        }
        std::string piece = c >= 33 && c <= 126 && c != '='
                                ? std::string(1, static_cast<char>(c))
                                : std::string("=") + hex[c >> 4] + hex[c & 15];
        if (c == ' ') piece = " ";
        if (column + piece.size() > 75) {
            out += "=\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    }
    return out;
}

std::string base64(const std::string &text) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size()) n |= static_cast<unsigned char>(text[i + 1]) << 8;
        if (i + 2 < text.size()) n |= static_cast<unsigned char>(text[i + 2]);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < text.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < text.size() ? digits[n & 63] : '=';
        if (i % 57 == 54) out += "\n";
    }
    return out + "\n";
}

std::string html_lines(const std::string &text) {
    std::string out = "<div dir=\"ltr\">";
    for (char c : text)
        out += c == '\n'  ? std::string("<br>")
               : c == '&' ? std::string("&amp;")
                          : std::string(1, c);
    return out + "</div>\n";
}

// Message `n` of the mbox, in the form that `n` chooses.
std::string results_message(int n, const std::string &text) {
    char header[256];
    std::snprintf(header, sizeof header,
                  "From ana%d@example.org Wed Dec 16 09:30:00 2026\nFrom: Ana <ana%d@example.org>\n"
                  "Date: Wed, 16 Dec 2026 09:30:00 -0600\nMessage-ID: <m%d@example.org>\n"
                  "Subject: ORVA3 results\nMIME-Version: 1.0\n",
                  n, n, n);
    const std::string head  = header;
    const std::string plain = "Content-Type: text/plain; charset=utf-8";
    switch (n % 6) {
    case 0: return head + plain + "\nContent-Transfer-Encoding: 8bit\n\n" + text + "\n\n";
    case 1:
        return head + plain + "\nContent-Transfer-Encoding: quoted-printable\n\n" +
               quoted_printable(text) + "\n\n";
    case 2: return head + plain + "\nContent-Transfer-Encoding: base64\n\n" + base64(text) + "\n";
    case 3:
        return head + plain + "; format=flowed\nContent-Transfer-Encoding: 8bit\n\n" +
               wrapped(text, 72, true) + "\n\n";
    case 4:
        return head + "Content-Type: multipart/alternative; boundary=b\n\n--b\n" + plain +
               "\nContent-Transfer-Encoding: base64\n\n" + base64(wrapped(text, 76, false)) +
               "--b\nContent-Type: text/html; charset=utf-8\n"
               "Content-Transfer-Encoding: quoted-printable\n\n" +
               quoted_printable(html_lines(text)) + "\n--b--\n\n";
    default:
        return head + plain + "\nContent-Transfer-Encoding: 8bit\n\n" + wrapped(text, 66, false) +
               "\n\n";
    }
}

// Writes an mbox of `count` results messages, each sheet with ratings of its own.
void write_mbox(const char *name, int count) {
    std::FILE *file = std::fopen(name, "w");
    for (int n = 0; n < count; n++) {
        fill_answer_sheet(false);
        for (int i = 0; i < statement_count; i++)
            answer_sheet.ratings[i] = {(i + n) % rating_count + 1, (i * n + 3) % rating_count + 1};
        std::string message = results_message(n, decoded_body());
        std::fwrite(message.data(), 1, message.size(), file);
    }
    std::fclose(file);
}

// Runs the table command `argv` once per iteration, its table written to a file on the
// disk, and sets the counter "cpu_ms": the processor time of the call, user and system,
// what the call costs however busy the machine is with other work.
void time_table_calls(benchmark::State &state, char *const argv[]) {
    rusage usage  = {};
    double cpu_ms = 0;
    for (auto _ : state) {
        if (run_process(argv, no_env, "/dev/null", &usage, "tabla.csv") != 0) {
            state.SkipWithError("orva3 --tabla did not exit with status 0");
            break;
        }
        cpu_ms += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
}

// One call of the program on an mbox of 10,000 messages, its table written to a file on
// the disk. Counters: "cpu_ms" is the call's processor time, "peak_KiB" its peak
// resident memory, "peak_KiB_100" the same for an mbox of 100; the two stay alike when
// the mailbox is read message by message.
void BM_TableOfMbox(benchmark::State &state) {
    reset_program_state();
    enter_scratch_directory();
    write_mbox("buzon10000.mbox", 10000);
    write_mbox("buzon100.mbox", 100);
    char large[] = "buzon10000.mbox", small[] = "buzon100.mbox";
    char *argv[] = {program, table_option, large, nullptr};
    time_table_calls(state, argv);
    if (lines_in("tabla.csv") != 10001) state.SkipWithError("the table has not 10,001 lines");
    state.counters["messages"] = 10000;
    state.counters["peak_KiB"] = static_cast<double>(measured_peak_kib(argv, "/dev/null", no_env));
    char *few[]                = {program, table_option, small, nullptr};
    state.counters["peak_KiB_100"] =
        static_cast<double>(measured_peak_kib(few, "/dev/null", no_env));
    leave_scratch_directory();
}
BENCHMARK(BM_TableOfMbox)->UseRealTime()->Unit(benchmark::kMillisecond);

// A results message whose header or parts hold what no mail program sends: `subject`
// bytes of Subject, `parts` small parts before the results part, or a field of
// `part_field` bytes in the results part's header.
void write_hostile(const char *name, std::size_t subject, int parts, std::size_t part_field) {
    fill_answer_sheet(false);
    std::string text = decoded_body();
    std::FILE *file  = std::fopen(name, "w");
    std::fputs("From: Ana <ana@example.org>\nSubject: ", file);
    for (std::size_t i = 0; i < subject; i++)
        std::fputc('x', file);
    std::fputs("\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n", file);
    for (int i = 0; i < parts; i++)
        std::fprintf(file, "--b\nContent-Type: text/plain\n\nparte %d\n", i);
    std::fputs("--b\nX-Relleno: ", file);
    for (std::size_t i = 0; i < part_field; i++)
        std::fputc('y', file);
    std::fprintf(file, "\nContent-Type: text/plain; charset=utf-8\n\n%s\n--b--\n", text.c_str());
    std::fclose(file);
}

// One call of the program on each hostile message. Counters: "cpu_ms" (above),
// "peak_KiB" its peak resident memory; both stay small however much the message holds,
// since what lies past the limits is not read.
void BM_HostileMessage(benchmark::State &state) {
    reset_program_state();
    enter_scratch_directory();
    // clang-format off
    static const struct {
        const char *label;
        std::size_t subject;
        int parts;
        std::size_t part_field;
    } hostile[] = {
        // label                            subject    parts   part_field
        {"Subject of 100 MB",               100000000, 0,      0        },
        {"200,000 parts",                   0,         200000, 0        },
        {"a part's header field of 100 MB", 0,         0,      100000000},
    };
    // clang-format on
    const auto &h = hostile[state.range(0)];
    char name[]   = "hostil.eml";
    write_hostile(name, h.subject, h.parts, h.part_field);
    char *argv[] = {program, table_option, name, nullptr};
    time_table_calls(state, argv);
    state.SetLabel(h.label);
    state.counters["peak_KiB"] = static_cast<double>(measured_peak_kib(argv, "/dev/null", no_env));
    leave_scratch_directory();
}
BENCHMARK(BM_HostileMessage)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
