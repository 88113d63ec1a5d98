# The awk program a user would write for the delimited file of generate_inventory: the same mapping
# as its settings (13 fields, metric diameters and heights, crown ratio in percent, species and
# status translated), writing the same 49-column GRM records with CR LF.
#
#   mawk -F, -f bench/convert.awk inventory.csv > inventory.grm
#
# It knows only what the generator writes: one header line, counts from 1 to below 99999.5 (so the
# five significant digits of the count field always keep their point), diameters below 100 inches.
# Its rounding is the converter's on those values: both round the exact binary value, printf to
# nearest with ties to even, the converter the same for one decimal but with halves away from zero
# for the count's five digits. A count of three decimals from 100 up can be exactly half-way
# (100.625), so the count's ties are rounded away from zero here by hand; a diameter of one decimal
# times 0.3937 and a height increment of one decimal are never exactly half-way.
BEGIN {
    FS = ","
    # The user's species codes and the GRM codes of the default variant's rows.
    split("119 73 073 202 17 017 263 242 108 93 093 19 019 122 746", user, " ")
    split("WP L L DF GF GF WH C LP S S AF AF PP OT", grm, " ")
    for (i = 1; i in user; i++) species[user[i]] = grm[i]
    status["L"] = 1; status["M"] = 7; status["D"] = 9
}
NR > 1 {
    count = $3 + 0
    if (count == 0) count = 1
    # Five significant digits, halves away from zero: printf rounds a value exactly half-way
    # (100.625 is a binary fraction) to even, so such a tie is rounded from its sixth digit made 6.
    # Only a count whose text ends in 5 can be one (the generator writes three decimals); it is a tie
    # when its six digits are its exact value (%.60g shows every digit of a double from 1 up).
    if ($3 ~ /5$/) {
        six = sprintf("%.6g", count)
        if (length(six) - (index(six, ".") > 0) == 6 && sprintf("%.60g", count) == six)
            count = substr(six, 1, length(six) - 1) "6"
    }
    count = sprintf("%#.5g", count)
    if (substr(count, 1, 1) == "0") count = substr(count, 2, 6)
    code = ($5 in species) ? species[$5] : $5
    state = ($4 in status) ? status[$4] : int($4)
    increment = int($7 * 0.3937 * 10)
    height = int($8 * 3.28)
    growth = $9 + 0
    crown = int(($10 + 9) / 10)
    if (crown > 9) crown = 9
    printf "%4d%3d%s%1d%-3s%4.1f%3s%3s   %4s%1s%2s%2s        %1s0\r\n", $1, $2, count, state, code, $6 * 0.3937,
        increment ? increment : "", height ? height : "", growth ? sprintf("%4.1f", growth) : "",
        crown ? crown : "", $11 + 0 ? $11 + 0 : "", $12 + 0 ? $12 + 0 : "", $13 + 0 ? $13 + 0 : ""
}
