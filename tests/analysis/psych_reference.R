# The item analysis of generated answers as R's psych package computes it, in the
# rows and columns of the CSV of `orva3 --analisis`: the reference that the program's
# figures are checked against.
#   Rscript psych_reference.R AFIRMACIONES.csv CALIFICACIONES.csv REFERENCIA.csv [PROGRAMA.csv]
# AFIRMACIONES.csv is the statement table and CALIFICACIONES.csv the ratings of each
# sheet (tests/analysis/sheet_model.h). With PROGRAMA.csv, the program's CSV of the
# same sheets is compared with the reference, each figure to its four decimals; the
# status is 1 when any differs. Status 77 when the psych package is not installed.
if (!suppressWarnings(requireNamespace("psych", quietly = TRUE))) {
    cat("SKIPPED: R's psych package is not installed (r-cran-psych)\n")
    quit(status = 77)
}
arguments <- commandArgs(trailingOnly = TRUE)
statements <- read.csv(arguments[1])
ratings <- read.csv(arguments[2])

kinds <- data.frame(suffix = c("", "a", "b", "t"), mark = c(1, 2, 4, 0))
times <- c("act", "ant")
columns <- c("nivel", "escala", "tiempo", "afirmacion", "n", "k", "media", "de", "alfa",
             "alfa_estandar", "ic95_inf", "ic95_sup", "r_item_total", "alfa_sin_item",
             "pct_1", "pct_7", "r_act_ant")
row_of <- function(...) {
    row <- as.list(setNames(rep(NA, length(columns)), columns))
    values <- list(...)
    row[names(values)] <- values
    as.data.frame(row)
}
# The share of the answers `value` as given, in percent, per column.
share <- function(given, value) 100 * colMeans(given == value)

scale_rows <- list()
item_rows <- list()
for (ray in 1:7) for (kind in seq_len(nrow(kinds))) {
    mark <- kinds$mark[kind]
    members <- statements$afirmacion[statements$rayo == ray & statements$omitida == 0 &
                                     (mark == 0 | bitwAnd(statements$marcas, mark) != 0)]
    scale <- paste0("r", ray, kinds$suffix[kind])
    reversed <- statements$invertida[members] == 1
    sums <- list()
    for (time in times) {
        given <- ratings[, paste0("a", members, "_", time)]
        given <- given[complete.cases(given), , drop = FALSE]
        values <- given
        values[, reversed] <- 8 - values[, reversed]
        sums[[time]] <- setNames(rowSums(values), rownames(values))
        a <- psych::alpha(values, cumulative = TRUE, warnings = FALSE)
        scale_rows[[length(scale_rows) + 1]] <- row_of(
            nivel = "escala", escala = scale, tiempo = time, n = nrow(values),
            k = length(members), media = a$total$mean, de = a$total$sd,
            alfa = a$total$raw_alpha, alfa_estandar = a$total$std.alpha,
            ic95_inf = unlist(a$feldt$lower.ci), ic95_sup = unlist(a$feldt$upper.ci),
            pct_1 = 100 * mean(as.matrix(given) == 1), pct_7 = 100 * mean(as.matrix(given) == 7))
        ones <- share(given, 1)
        sevens <- share(given, 7)
        for (i in seq_along(members))
            item_rows[[length(item_rows) + 1]] <- row_of(
                nivel = "afirmacion", escala = scale, tiempo = time, afirmacion = members[i],
                n = nrow(values), media = a$item.stats$mean[i], de = a$item.stats$sd[i],
                r_item_total = a$item.stats$r.drop[i], alfa_sin_item = a$alpha.drop$raw_alpha[i],
                pct_1 = ones[[i]], pct_7 = sevens[[i]])
    }
    both <- intersect(names(sums$act), names(sums$ant))
    stability <- cor(sums$act[both], sums$ant[both])
    for (j in length(scale_rows) - 1:0) scale_rows[[j]]$r_act_ant <- stability
}
reference <- rbind(do.call(rbind, scale_rows), do.call(rbind, item_rows))
write.csv(reference, arguments[3], row.names = FALSE, na = "")
if (length(arguments) < 4) quit(status = 0)

# The program's figures have four decimals: each must be the reference's, rounded.
program <- read.csv(arguments[4], na.strings = "")
key <- function(d) paste(d$nivel, d$escala, d$tiempo, d$afirmacion)
if (!identical(key(program), key(reference))) {
    cat("the program's rows are not the reference's\n")
    quit(status = 1)
}
failures <- 0
for (column in columns[-(1:4)]) {
    ours <- program[[column]]
    theirs <- reference[[column]]
    wrong <- xor(is.na(ours), is.na(theirs)) |
        (!is.na(ours) & !is.na(theirs) & abs(ours - theirs) > 0.5e-4 + 1e-9)
    for (r in which(wrong)) {
        cat(sprintf("%s %s %s %s: %s is %s, psych gives %.8f\n", program$nivel[r], program$escala[r],
                    program$tiempo[r], program$afirmacion[r], column, ours[r], theirs[r]))
        failures <- failures + 1
    }
}
cat(sprintf("%d figures of %d rows compared with psych, %d differ\n",
            nrow(program) * (length(columns) - 4), nrow(program), failures))
quit(status = if (failures > 0) 1 else 0)
