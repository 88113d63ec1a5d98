#include "definitions/VariantCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The species codes of the 21 variants in row order, as the GRM documentation lists them.
const char* const kExpectedCodes[kVariantCount] = {
    "WS,RC,SF,MH,WH,YC,LP,SS,AF,RA,CW,OH,OS",
    "WP,WL,DF,GF,MH,LP,ES,AF,PP,OT",
    "PC,IC,RC,WF,RF,SH,DF,WH,MH,WB,KP,LP,CP,LM,JP,SP,WP,PP,MP,GP,JU,BR,GS,PY,OS,LO,CY,BL,EO,WO,BO,VO,IO,BM,BU,RA,MA,GC,DG,FL,WN,TO,SY,AS,CW,WI,CN,CL,OH",
    "WP,WL,DF,GF,WH,RC,LP,ES,AF,PP,OT",
    "AF,CB,DF,GF,WF,MH,RC,WL,BC,LM,LP,PI,PP,WB,WP,JU,BS,ES,WS,AS,CO,OA,OS,OH",
    "RC,JU,SP,VP,LP,OS,WP,WN,BN,TL,TS,WT,BG,HS,SH,SL,MH,PH,HI,WH,BH,PE,BI,AB,BA,PA,UA,CW,RM,BE,SV,BC,AE,SG,HB,WE,EL,SI,RL,RE,YP,BW,SM,AS,WA,GA,WO,RO,SK,BO,SO,BJ,CK,SW,BR,SN,PO,DO,CO,PN,CB,QI,OV,WK,NK,WL,QS,UH,SS,OB,CA,PS,HL,BP,BT,QA,BK,OL,SY,BY,RB,SU,WI,BL,NC,AH,RD,DW,HT,KC,OO,CT,MV,MB,HH,SD",
    "WP,WL,DF,SF,RC,GF,LP,ES,AF,PP,OT",
    "WB,L,DF,LP,S,AF,PP,OT",
    "WP,L,DF,GF,WH,C,LP,S,AF,PP,OT",
    "JP,SC,RN,RP,WP,WS,NS,BF,BS,TA,WC,EH,OS,RC,BA,GA,CW,SV,RM,BC,AE,RL,RE,YB,BW,SM,BM,AB,WA,WO,SW,BR,CK,RO,BO,NP,BH,PH,SH,BT,QA,BP,PB,CH,BN,WN,HH,BK,NC,BE,ST,MM,AH,AC,HB,DW,HT,AP,BG,SY,PR,CC,PL,WI,BL,DM,SS,MA",
    "OC,SP,DF,WF,M,IC,BO,TO,RF,PP,OH",
    "BF,TA,WS,RS,NS,BS,PI,RN,WP,LP,VP,WC,AW,RC,OC,EH,HM,OP,JP,SP,TM,PP,PD,SC,OS,RM,SM,BM,SV,YB,SB,RB,PB,GB,HI,PH,SL,SH,MH,AB,AS,WA,BA,GA,PA,YP,SU,CT,QA,BP,EC,BT,PY,BC,WO,BR,CK,PO,OK,SO,QI,WK,NP,CO,SW,SN,RO,SK,BO,CB,OH,BU,YY,WR,HB,PS,HY,BN,WN,OO,MG,MV,AP,WT,BG,SD,PW,SY,WL,BK,BL,SS,BW,WB,EL,AE,RL,NC,BE,ST,AI,SE,AH,DW,HT,HH,PL,PR",
    "WP,L,DF,GF,WH,C,LP,S,AF,PP,OT",
    "SF,WF,GF,AF,RF,SS,NF,YC,IC,ES,LP,JP,SP,WP,PP,DF,RW,RC,WH,MH,BM,RA,WA,PB,GC,AS,CW,WO,J,LL,WB,KP,PY,DG,HT,CH,WI,OT",
    "RC,JU,SP,SA,SR,LL,PZ,PP,PD,WP,LP,VP,BY,PC,EH,MP,CM,BE,RM,SV,SM,OB,BB,YB,SB,RB,AH,HI,WH,BH,PH,PE,SL,SH,BI,MH,CA,HB,SG,RD,DW,HT,PS,AB,AS,WA,BA,GA,PA,UA,HL,LB,KC,HY,BN,WN,SU,YP,OO,CT,MG,MV,MB,WM,RY,WT,OG,BG,TS,HH,SD,RA,SY,CW,BP,EC,BT,QA,BC,WO,SW,SO,QN,NP,SK,CB,QI,TO,LK,OV,BR,BJ,SN,CK,WK,NK,PN,WL,CO,RO,QS,PO,DO,BO,LO,DP,BK,WI,BL,SS,BW,EL,WE,AE,SI,RL,RE,NC",
    "FR,JU,PI,PU,SP,SA,SR,LL,TM,PP,PD,WP,LP,VP,BY,PC,HM,FM,BE,RM,SV,SM,BU,BB,SB,AH,HI,CA,HB,RD,DW,PS,AB,AS,WA,BA,GA,HL,LB,HA,HY,BN,WN,SU,YP,MG,CT,MS,MV,ML,AP,MB,WT,BG,TS,HH,SD,RA,SY,CW,BT,BC,WO,SO,SK,CB,TO,LK,OV,BJ,SN,CK,WK,CO,RO,QS,PO,BO,LO,BK,WI,SS,BW,EL,WE,AE,RL,OS,OH,OT",
    "WP,SP,DF,WF,MH,IC,LP,ES,RF,PP,OT",
    "WB,LM,DF,AS,LP,ES,AF,OT",
    "WB,LM,DF,WF,BS,AS,LP,ES,AF,PP,PI,JU,OA,OT",
    "SF,WF,GF,AF,RF,NF,YC,IC,ES,LP,JP,SP,WP,PP,DF,RW,RC,WH,MH,BM,RA,WA,PB,GC,AS,CW,WO,J,LL,WB,KP,PY,DG,HT,CH,WI,OT",
    "OC,SP,DF,WF,GS,IC,BO,JP,RF,PP,TO",
};

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> codes;
    std::stringstream stream(list);
    for (std::string code; std::getline(stream, code, ',');) codes.push_back(code);
    return codes;
}

TEST(VariantCatalogueTest, CountsAndTotals) {
    const int counts[kVariantCount] = {13, 10, 49, 11, 24, 96, 11, 8, 11, 68, 11, 108, 11, 38, 118, 90, 11, 8, 14, 37, 11};
    EXPECT_EQ(VariantCount(), 21);
    int entries = 0, largest = 0;
    std::set<std::string> distinct;
    for (int variant = 0; variant < kVariantCount; ++variant) {
        EXPECT_EQ(SpeciesCount(variant), counts[variant]) << variant;
        entries += SpeciesCount(variant);
        largest = std::max(largest, SpeciesCount(variant));
        for (int row = 0; row < SpeciesCount(variant); ++row) distinct.insert(std::string(SpeciesCodeAt(variant, row)));
    }
    EXPECT_EQ(entries, 758);
    EXPECT_EQ(distinct.size(), 201u);
    EXPECT_EQ(largest, kSpeciesRowCount);
    EXPECT_EQ(SpeciesCount(kDefaultVariantIndex), 11);
}

TEST(VariantCatalogueTest, EveryCodeInRowOrder) {
    for (int variant = 0; variant < kVariantCount; ++variant) {
        const std::vector<std::string> expected = Split(kExpectedCodes[variant]);
        ASSERT_EQ(SpeciesCount(variant), static_cast<int>(expected.size())) << variant;
        std::set<std::string> seen;
        for (int row = 0; row < SpeciesCount(variant); ++row) {
            const std::string code(SpeciesCodeAt(variant, row));
            EXPECT_EQ(code, expected[row]) << "variant " << variant << " row " << row;
            EXPECT_TRUE(code.size() == 1 || code.size() == 2) << code;
            for (char c : code) EXPECT_TRUE(c >= 'A' && c <= 'Z') << code;
            EXPECT_TRUE(seen.insert(code).second) << "variant " << variant << " repeats " << code;
        }
    }
    for (int row = 0; row < kSpeciesRowCount; ++row) EXPECT_EQ(SpeciesCodeAt(8, row), SpeciesCodeAt(12, row));
}

TEST(VariantCatalogueTest, RowsBeyondTheCountAndIndicesOutsideTheCatalogue) {
    EXPECT_EQ(SpeciesCodeAt(12, 0), "WP");
    EXPECT_EQ(SpeciesCodeAt(12, 10), "OT");
    EXPECT_EQ(SpeciesCodeAt(12, 11), "");
    EXPECT_EQ(SpeciesCodeAt(14, 117), "NC");
    EXPECT_EQ(SpeciesCodeAt(14, 118), "");
    EXPECT_EQ(SpeciesCodeAt(12, -1), "");
    EXPECT_EQ(SpeciesCount(-1), 0);
    EXPECT_EQ(SpeciesCount(21), 0);
    EXPECT_EQ(SpeciesCodeAt(21, 0), "");
    EXPECT_EQ(SpeciesCodeAt(-1, 0), "");
}

SpeciesRowCodes Filled(const char* prefix) {
    SpeciesRowCodes lists;
    for (int row = 0; row < kSpeciesRowCount; ++row) lists[row] = prefix + std::to_string(row);
    return lists;
}

TEST(ApplyVariantToRowsTest, EmptiesTheRowsBeyondTheCountAndKeepsTheOthersByPosition) {
    struct Case {
        int variant;
        int active;
    };
    for (const Case c : {Case{14, 118}, Case{7, 8}, Case{17, 8}, Case{12, 11}, Case{5, 96}}) {
        SpeciesRowCodes codes = Filled("stale");
        SpeciesRowCodes lists = Filled("list");
        ApplyVariantToRows(c.variant, &codes, &lists);
        for (int row = 0; row < kSpeciesRowCount; ++row) {
            EXPECT_EQ(codes[row], SpeciesCodeAt(c.variant, row)) << c.variant << " row " << row;
            EXPECT_EQ(lists[row], row < c.active ? "list" + std::to_string(row) : "") << c.variant << " row " << row;
        }
    }
}

TEST(ApplyVariantToRowsTest, ASmallerVariantAndBackDoesNotBringListsBack) {
    SpeciesRowCodes codes;
    SpeciesRowCodes lists = Filled("list");
    ApplyVariantToRows(5, &codes, &lists);
    ApplyVariantToRows(12, &codes, &lists);
    EXPECT_EQ(codes[0], "WP");
    EXPECT_EQ(codes[10], "OT");
    EXPECT_EQ(lists[10], "list10");
    ApplyVariantToRows(5, &codes, &lists);
    EXPECT_EQ(codes[11], SpeciesCodeAt(5, 11));
    EXPECT_EQ(lists[11], "");
    EXPECT_EQ(lists[95], "");
}

}  // namespace
