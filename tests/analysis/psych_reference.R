# The item analysis of generated answers as R's psych package computes it, in the
# rows and columns of the CSV of `orva3 --analisis`: the reference that the program's
# figures are checked against.
#   Rscript psych_reference.R AFIRMACIONES.csv CALIFICACIONES.csv REFERENCIA.csv [PROGRAMA.csv]
# AFIRMACIONES.csv is the statement table and CALIFICACIONES.csv the ratings of each
# sheet (tests/analysis/sheet_model.h). With PROGRAMA.csv, the program's CSV of the
# same sheets is compared with the reference, each figure to its four decimals (omega
# total to 1e-4, omega hierarchical to 1e-3), each scale's name exactly; the status is 1 when any differs. Status 77
# when the psych package is not installed.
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
             "pct_1", "pct_7", "r_act_ant", "n_act_ant", "n_respuestas", "pct_sin_respuesta",
             "r_item_total_inf", "r_item_total_sup", "mejor_escala", "r_mejor_escala",
             "omega_total", "omega_jerarquico", "otra_escala", "r", "r_desatenuada")
texts <- c("nivel", "escala", "tiempo", "mejor_escala", "otra_escala")
# psych's minres fit stops where optim's L-BFGS-B judges it settled, some 1e-5 short of
# the fixed point that the program's reaches: omega total may differ by that beside the
# rounding.
omega_tolerance <- 1e-4
# Omega hierarchical adds GPArotation's oblimin, which stops at a gradient of 1e-5.
omega_h_tolerance <- 1e-3
row_of <- function(...) {
    row <- as.list(setNames(rep(NA, length(columns)), columns))
    values <- list(...)
    row[names(values)] <- values
    as.data.frame(row)
}
# The share of the answers `value` as given, in percent, per column.
share <- function(given, value) 100 * colMeans(given == value)
# A block of `count` rows, every field missing.
empty_rows <- function(count) {
    as.data.frame(setNames(rep(list(rep(NA, count)), length(columns)), columns))
}
# Omega total from the uniquenesses of a one-factor minres fit.
omega_total <- function(values) {
    if (ncol(values) < 3) return(NA)
    fit <- suppressWarnings(suppressMessages(psych::fa(values, nfactors = 1, fm = "minres")))
    1 - sum(fit$uniquenesses) / sum(cor(values))
}
# Omega hierarchical of a ray's total scale: two group factors (its types) under the
# general one.
omega_hierarchical <- function(values) {
    fit <- suppressWarnings(suppressMessages(
        psych::omega(values, nfactors = 2, fm = "minres", plot = FALSE)))
    fit$omega_h
}
members_of <- list()

scale_rows <- list()
item_rows <- list()
for (ray in 1:7) for (kind in seq_len(nrow(kinds))) {
    mark <- kinds$mark[kind]
    members <- statements$afirmacion[statements$rayo == ray & statements$omitida == 0 &
                                     (mark == 0 | bitwAnd(statements$marcas, mark) != 0)]
    scale <- paste0("r", ray, kinds$suffix[kind])
    members_of[[scale]] <- members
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
            pct_1 = 100 * mean(as.matrix(given) == 1), pct_7 = 100 * mean(as.matrix(given) == 7),
            omega_total = omega_total(values),
            omega_jerarquico = if (kinds$suffix[kind] == "t") omega_hierarchical(values) else NA)
        ones <- share(given, 1)
        sevens <- share(given, 7)
        for (i in seq_along(members)) {
            answered <- ratings[, paste0("a", members[i], "_", time)]
            interval <- psych::r.con(a$item.stats$r.drop[i], nrow(values))
            item_rows[[length(item_rows) + 1]] <- row_of(
                nivel = "afirmacion", escala = scale, tiempo = time, afirmacion = members[i],
                n = nrow(values), media = a$item.stats$mean[i], de = a$item.stats$sd[i],
                r_item_total = a$item.stats$r.drop[i], alfa_sin_item = a$alpha.drop$raw_alpha[i],
                pct_1 = ones[[i]], pct_7 = sevens[[i]], n_respuestas = sum(!is.na(answered)),
                pct_sin_respuesta = 100 * mean(is.na(answered)), r_item_total_inf = interval[1],
                r_item_total_sup = interval[2])
        }
    }
    both <- intersect(names(sums$act), names(sums$ant))
    stability <- cor(sums$act[both], sums$ant[both])
    for (j in length(scale_rows) - 1:0) {
        scale_rows[[j]]$r_act_ant <- stability
        scale_rows[[j]]$n_act_ant <- length(both)
    }
}
scale_rows <- do.call(rbind, scale_rows)
item_rows <- do.call(rbind, item_rows)

# Each time's statements over the sheets that rated all of them: psych::scoreItems with a
# key per scale gives each statement's correlation with every scale (item.cor), and with
# a key per scale without one of its statements, that statement's with the rest; its
# correlations between the scales, raw (cor) and disattenuated by their alphas (the upper
# triangle of corrected).
scales <- names(members_of)
rays <- as.integer(substr(scales, 2, 2))
item_scale_rows <- list()
scale_scale_rows <- list()
for (time in times) {
    values <- ratings[, paste0("a", statements$afirmacion, "_", time)]
    values <- values[complete.cases(values), , drop = FALSE]
    values[, statements$invertida == 1] <- 8 - values[, statements$invertida == 1]
    names(values) <- paste0("i", statements$afirmacion)
    keys <- lapply(members_of, function(m) paste0("i", m))
    rest <- list()
    for (scale in scales) for (m in members_of[[scale]])
        rest[[paste(scale, m)]] <- paste0("i", setdiff(members_of[[scale]], m))
    whole <- psych::scoreItems(keys, values, impute = "none", select = FALSE)
    apart <- psych::scoreItems(rest, values, impute = "none", select = FALSE)
    r <- whole$item.cor
    for (scale in scales) for (m in members_of[[scale]])
        r[m, scale] <- apart$item.cor[m, paste(scale, m)]
    block <- empty_rows(nrow(statements) * length(scales))
    block$nivel <- "afirmacion_escala"
    block$escala <- rep(scales, nrow(statements))
    block$tiempo <- time
    block$afirmacion <- rep(statements$afirmacion, each = length(scales))
    block$n <- nrow(values)
    block$r <- as.vector(t(r))
    item_scale_rows[[time]] <- block
    # The best other ray's scale of each statement in the rows of its scales.
    for (i in statements$afirmacion) {
        other <- which(rays != statements$rayo[i])
        best <- other[which.max(r[i, other])]
        at <- item_rows$afirmacion == i & item_rows$tiempo == time
        item_rows$mejor_escala[at] <- scales[best]
        item_rows$r_mejor_escala[at] <- r[i, best]
    }
    block <- empty_rows(length(scales)^2)
    block$nivel <- "escala_escala"
    block$escala <- rep(scales, each = length(scales))
    block$tiempo <- time
    block$n <- nrow(values)
    block$otra_escala <- rep(scales, length(scales))
    block$r <- as.vector(whole$cor)
    corrected <- whole$corrected
    corrected[lower.tri(corrected)] <- t(corrected)[lower.tri(corrected)]
    diag(corrected) <- NA
    block$r_desatenuada <- as.vector(corrected)
    scale_scale_rows[[time]] <- block
}
reference <- rbind(scale_rows, item_rows, do.call(rbind, item_scale_rows),
                   do.call(rbind, scale_scale_rows))
write.csv(reference, arguments[3], row.names = FALSE, na = "")
if (length(arguments) < 4) quit(status = 0)

# The program's figures have four decimals: each must be the reference's, rounded.
program <- read.csv(arguments[4], na.strings = "")
key <- function(d) paste(d$nivel, d$escala, d$tiempo, d$afirmacion, d$otra_escala)
if (!identical(key(program), key(reference))) {
    cat("the program's rows are not the reference's\n")
    quit(status = 1)
}
failures <- 0
compared <- 0
for (column in setdiff(columns, texts[1:3])) {
    ours <- program[[column]]
    theirs <- reference[[column]]
    if (column %in% texts)
        differ <- function(a, b) a != b
    else if (column == "omega_total")
        differ <- function(a, b) abs(a - b) > omega_tolerance
    else if (column == "omega_jerarquico")
        differ <- function(a, b) abs(a - b) > omega_h_tolerance
    else
        differ <- function(a, b) abs(a - b) > 0.5e-4 + 1e-9
    wrong <- xor(is.na(ours), is.na(theirs)) |
        (!is.na(ours) & !is.na(theirs) & differ(ours, theirs))
    compared <- compared + sum(!is.na(theirs))
    for (r in which(wrong)) {
        cat(sprintf("%s %s %s %s %s: %s is %s, psych gives %s\n", program$nivel[r], program$escala[r],
                    program$tiempo[r], program$afirmacion[r], program$otra_escala[r], column,
                    format(ours[r], digits = 8), format(theirs[r], digits = 8)))
        failures <- failures + 1
    }
}
cat(sprintf("%d figures of %d rows compared with psych, %d differ\n", compared, nrow(program),
            failures))
quit(status = if (failures > 0) 1 else 0)
