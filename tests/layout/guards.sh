#!/usr/bin/env bash
# The build's guards fire: a copy of the rankings with a trait deleted or doubled, and
# copies of tables with a row deleted or added (a view of the charts, a drawing of the
# ray lines, a line's column of the table, a pass's colour), do not compile; a copy of
# the charts whose code page 437 format asks for a number where a text is given draws a
# format warning from each compiler, while the file as it stands draws none. Exit 77
# when the MinGW-w64 compiler is not installed.
#   guards.sh SOURCE_DIR CXX
set -u
source_dir=$1
compilers=("$2" x86_64-w64-mingw32-g++-posix)
if ! command -v "${compilers[1]}" > /dev/null; then
    echo "${compilers[1]} is not installed (g++-mingw-w64-x86-64-posix)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Writes the copy of `file` that the sed `script` makes into $work/copy.cpp; fails when
# the script changed nothing, so that a guard is never "shown" on an unbroken copy.
break_copy() {
    local file=$1 script=$2
    sed "$script" "$source_dir/$file" > "$work/copy.cpp"
    if cmp -s "$source_dir/$file" "$work/copy.cpp"; then
        echo "$file: '$script' found nothing to break"
        status=1
        return 1
    fi
}
# Compiles $work/copy.cpp with `compiler`, its diagnostics in $work/out.
compile_copy() {
    "$1" -std=c++20 -Wall -Wextra -fsyntax-only -I "$source_dir" "$work/copy.cpp" > "$work/out" 2>&1
}
# The broken copy must not compile, for a reason that `pattern` matches.
expect_error() {
    local what=$1 file=$2 script=$3 pattern=$4
    break_copy "$file" "$script" || return
    if compile_copy "${compilers[0]}" || ! grep -Eq "$pattern" "$work/out"; then
        echo "$what: the build went on"
        cat "$work/out"
        status=1
    fi
}
# With every compiler, the copy warns with -Wformat where the file itself is silent.
expect_format_warning() {
    local what=$1 file=$2 script=$3 compiler
    for compiler in "${compilers[@]}"; do
        cp "$source_dir/$file" "$work/copy.cpp"
        compile_copy "$compiler"
        if grep -q "warning" "$work/out"; then
            echo "$file warns as it stands ($compiler):"
            cat "$work/out"
            status=1
        fi
        break_copy "$file" "$script" || return
        compile_copy "$compiler"
        if ! grep -q "Wformat" "$work/out"; then
            echo "$what: $compiler did not warn"
            cat "$work/out"
            status=1
        fi
    done
}

expect_error "a trait deleted" model/rankings.cpp '/\/\* 28 \*\//d' 'static assertion'
expect_error "a trait added" model/rankings.cpp '/\/\* 28 \*\//p' 'too many initializers'
expect_error "a view deleted" report/charts.cpp '/"Diferencia de ANTERIORMENTE/d' 'static assertion'
expect_error "a drawing deleted" model/chart_texts.cpp '/"En los gráficos, la línea dura/d' \
    'static assertion|constant expression'
expect_error "a line's column deleted" receiver/table.cpp 's/{"dura", "suave"}/{"dura"}/' \
    'static assertion'
expect_error "a pass's colour added" receiver/analysis_charts.cpp \
    's/"#e08a1a"}/"#e08a1a", "#000000"}/' 'static assertion'
expect_format_warning "a number asked for a text" report/charts.cpp \
    's/CP437_FORMAT("%s Líneas de Rayo"/CP437_FORMAT("%d Líneas de Rayo"/'
exit $status
