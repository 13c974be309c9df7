# The figures of `orva3 --analisis` as R's psych package computes them from the table of
# the same sheets, for the benchmark to set beside the program's time: for each of the
# 56 scales and times psych::alpha and a one-factor psych::fa for omega total, for each
# ray's total scale psych::omega with two group factors, and for each time
# psych::scoreItems with every scale and every scale without each of its statements. Prints the seconds that it took, reading the table included.
#   Rscript analysis_in_r.R TABLA.csv CODIGOS.csv
arguments <- commandArgs(trailingOnly = TRUE)
start <- proc.time()[["elapsed"]]
tabla <- read.csv(arguments[1], encoding = "UTF-8")
codigos <- read.csv(arguments[2], encoding = "UTF-8")
items <- subset(codigos, !is.na(afirmacion) & omitida == 0)
kinds <- list(general = function(d) d$general == 1, a = function(d) d$tipo == "A",
              b = function(d) d$tipo == "B", total = function(d) rep(TRUE, nrow(d)))
quiet <- function(x) suppressWarnings(suppressMessages(x))
for (time in c("act", "ant")) {
    now <- items[grepl(paste0("_", time, "$"), items$columna), ]
    keys <- list()
    for (ray in 1:7) for (kind in names(kinds)) {
        members <- now[now$rayo == ray & kinds[[kind]](now), ]
        values <- tabla[members$columna]
        values <- values[complete.cases(values), , drop = FALSE]
        values[, members$invertida == 1] <- 8 - values[, members$invertida == 1]
        quiet(psych::alpha(values, cumulative = TRUE, warnings = FALSE))
        quiet(psych::fa(values, nfactors = 1, fm = "minres"))
        if (kind == "total") quiet(psych::omega(values, nfactors = 2, fm = "minres", plot = FALSE))
        keys[[paste(ray, kind)]] <- members$columna
    }
    every <- codigos$columna[!is.na(codigos$afirmacion) & grepl(paste0("_", time, "$"), codigos$columna)]
    values <- tabla[every]
    values <- values[complete.cases(values), , drop = FALSE]
    reversed <- codigos$invertida[match(every, codigos$columna)] == 1
    values[, reversed] <- 8 - values[, reversed]
    rest <- list()
    for (scale in names(keys)) for (m in keys[[scale]]) rest[[paste(scale, m)]] <- setdiff(keys[[scale]], m)
    quiet(psych::scoreItems(keys, values, impute = "none", select = FALSE))
    quiet(psych::scoreItems(rest, values, impute = "none", select = FALSE))
}
cat(sprintf("%.3f\n", proc.time()[["elapsed"]] - start))
