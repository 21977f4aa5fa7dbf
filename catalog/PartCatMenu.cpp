/*
 * Turns part catalogue entries into menu trees and display text. PartCatBuildMenu picks a builder
 * per group: short blocks, forced induction and cam types get nested submenus, cylinder heads
 * follow a fixed list, and other groups become one flat list in table order. ItemText words the
 * leaves for the builders that read catalogue entries, and PartCatMenuText calls it too, so a
 * single id reads the same as its menu line. Many captions and branches are keyed to literal ids,
 * so renumbering the catalogue means changing the tables and the switch cases here as well. The
 * constant tables are read-only and nothing is cached, so each call builds its result afresh.
 */
#include "catalog/PartCatMenu.h"

#include <iterator>
#include <string_view>

#include "base/Assert.h"
#include "base/StrFormat.h"
#include "base/Units.h"

namespace kst {
namespace {

// Short-block menu sections: the submenu path (region/make/cylinder group,
// '/'-separated; empty for the top level) and the consecutive ids it shows.
struct ShortBlockSection {
    // Each '/' opens one more submenu level, and sections that share leading parts share those
    // submenus. Spelling must therefore match exactly between rows, or a second submenu appears
    // beside the first. Must not be null, because it is read as a string_view.
    const char* pszPath;
    // Picks catalogue entries by id, not by position; ids in the range that have no entry add
    // nothing to the menu.
    unsigned nFirstID;
    // Inclusive, so a section with one engine repeats the id: "10 Cylinder BB" under Chrysler is
    // 34159 to 34159.
    unsigned nLastID;
};

// clang-format off
constexpr ShortBlockSection kShortBlockSections[] = {
    {"American/AMC/4 Cylinder", 33994, 33996},
    {"American/AMC/6 Cylinder", 33997, 34003},
    {"American/AMC/8 Cylinder SB", 34004, 34009},
    {"American/AMC/8 Cylinder BB", 34010, 34011},
    {"American/Buick/4 Cylinder", 34050, 34052},
    {"American/Buick/6 Cylinder", 34053, 34059},
    {"American/Buick/8 Cylinder SB", 34060, 34067},
    {"American/Buick/8 Cylinder BB", 34068, 34072},
    {"American/Cadillac/8 Cylinder BB", 34073, 34075},
    {"American/Chevy/4 Cylinder", 34076, 34085},
    {"American/Chevy/6 Cylinder", 34086, 34094},
    {"American/Chevy/8 Cylinder SB", 34095, 34108},
    {"American/Chevy/8 Cylinder BB", 34109, 34120},
    {"American/Chrysler/4 Cylinder", 34121, 34124},
    {"American/Chrysler/6 Cylinder", 34125, 34134},
    {"American/Chrysler/8 Cylinder SB", 34135, 34148},
    {"American/Chrysler/8 Cylinder BB", 34149, 34158},
    {"American/Chrysler/10 Cylinder BB", 34159, 34159},
    {"American/Ford/4 Cylinder", 34195, 34198},
    {"American/Ford/6 Cylinder", 34199, 34208},
    {"American/Ford/8 Cylinder SB", 34209, 34219},
    {"American/Ford/8 Cylinder BB", 34220, 34232},
    {"American/Ford/10 Cylinder BB", 34233, 34233},
    {"American/Ford/Ford Focus/4-Cylinder", 34501, 34503},
    {"American/GMC/4 Cylinder", 34234, 34237},
    {"American/GMC/6 Cylinder", 34238, 34241},
    {"American/GMC/8 Cylinder SB", 34242, 34243},
    {"American/GMC/8 Cylinder BB", 34244, 34244},
    {"American/Olds/4 Cylinder", 34376, 34380},
    {"American/Olds/6 Cylinder", 34381, 34386},
    {"American/Olds/8 Cylinder SB", 34387, 34393},
    {"American/Olds/8 Cylinder BB", 34394, 34400},
    {"American/Pontiac/4 Cylinder", 34407, 34411},
    {"American/Pontiac/6 Cylinder", 34412, 34415},
    {"American/Pontiac/8 Cylinder SB", 34416, 34420},
    {"American/Pontiac/8 Cylinder BB", 34421, 34430},
    {"British/Aston Martin/6 Cylinder", 34012, 34014},
    {"British/Aston Martin/8 Cylinder", 34015, 34015},
    {"British/Aston Martin/12 Cylinder", 34016, 34016},
    {"British/Aston Healey/4 Cylinder", 34017, 34018},
    {"British/Aston Healey/6 Cylinder", 34019, 34020},
    {"British/Bently/6 Cylinder", 34028, 34029},
    {"British/Bently/8 Cylinder", 34030, 34031},
    {"British/Jaguar/6 Cylinder", 34281, 34287},
    {"British/Jaguar/8 Cylinder", 34288, 34288},
    {"British/Jaguar/12 Cylinder", 34289, 34290},
    {"British/McLaren/12 Cylinder", 34331, 34331},
    {"British/MG/4 Cylinder", 34350, 34354},
    {"British/MG/8 Cylinder", 34355, 34355},
    {"British/Morgan/4 Cylinder", 34364, 34366},
    {"British/Morgan/8 Cylinder", 34367, 34367},
    {"British/Rolls-Royce/6 Cylinder", 34451, 34453},
    {"British/Rolls-Royce/8 Cylinder", 34454, 34455},
    {"French/Citroen/4 Cylinder", 34160, 34161},
    {"French/Citroen/6 Cylinder", 34162, 34162},
    {"French/Peugeot/4 Cylinder", 34401, 34404},
    {"French/Peugeot/6 Cylinder", 34405, 34406},
    {"French/Renault/4 Cylinder", 34446, 34450},
    {"French/Saab/4 Cylinder", 34456, 34460},
    {"French/Saab/6 Cylinder", 34461, 34462},
    {"Japanese/Acura/4 Cylinder", 33980, 33982},
    {"Japanese/Acura/6 Cylinder", 33983, 33987},
    {"Japanese/Daewoo/4 Cylinder", 34163, 34164},
    {"Japanese/Daihatsu/4 Cylinder", 34165, 34165},
    {"Japanese/Datsun/4 Cylinder", 34166, 34168},
    {"Japanese/Datsun/6 Cylinder", 34169, 34171},
    {"Japanese/Honda/4 Cylinder", 34245, 34260},
    {"Japanese/Honda/6 Cylinder", 34261, 34264},
    {"Japanese/Hyundai/4 Cylinder", 34265, 34270},
    {"Japanese/Hyundai/6 Cylinder", 34271, 34272},
    {"Japanese/Infiniti/4 Cylinder", 34273, 34273},
    {"Japanese/Infiniti/6 Cylinder", 34274, 34274},
    {"Japanese/Infiniti/8 Cylinder", 34275, 34276},
    {"Japanese/Isuzu/4 Cylinder", 34277, 34280},
    {"Japanese/Kia/4 Cylinder", 34291, 34292},
    {"Japanese/Lexus/6 Cylinder", 34303, 34304},
    {"Japanese/Mazda/4 Cylinder", 34312, 34318},
    {"Japanese/Mazda/6 Cylinder", 34319, 34322},
    {"Japanese/Mitsubishi/4 Cylinder", 34356, 34360},
    {"Japanese/Mitsubishi/6 Cylinder", 34361, 34363},
    {"Japanese/Nissan/4 Cylinder", 34368, 34371},
    {"Japanese/Nissan/6 Cylinder", 34372, 34373},
    {"Japanese/Nissan/8 Cylinder", 34374, 34375},
    {"Japanese/Subaru/4 Cylinder", 34463, 34466},
    {"Japanese/Subaru/6 Cylinder", 34467, 34469},
    {"Japanese/Suzuki/4 Cylinder", 34470, 34472},
    {"Japanese/Toyota/4 Cylinder", 34473, 34481},
    {"Japanese/Toyota/6 Cylinder", 34482, 34485},
    {"Japanese/Toyota/8 Cylinder", 34486, 34486},
    {"German/Audi/4 Cylinder", 34021, 34023},
    {"German/Audi/6 Cylinder", 34024, 34024},
    {"German/Audi/8 Cylinder", 34025, 34027},
    {"German/BMW/4 Cylinder", 34032, 34035},
    {"German/BMW/6 Cylinder", 34036, 34042},
    {"German/BMW/8 Cylinder", 34043, 34046},
    {"German/BMW/12 Cylinder", 34047, 34048},
    {"German/Mercedes-Benz/4 Cylinder", 34334, 34336},
    {"German/Mercedes-Benz/6 Cylinder", 34337, 34342},
    {"German/Mercedes-Benz/8 Cylinder", 34343, 34348},
    {"German/Mercedes-Benz/12 Cylinder", 34349, 34349},
    {"German/Merkur/4 Cylinder", 34332, 34332},
    {"German/Merkur/6 Cylinder", 34333, 34333},
    {"German/Porsche/4 Cylinder", 34431, 34437},
    {"German/Porsche/6 Cylinder", 34438, 34443},
    {"German/Porsche/8 Cylinder", 34444, 34445},
    {"German/Volkswagen/4 Cylinder", 34487, 34493},
    {"German/Volkswagen/6 Cylinder", 34494, 34494},
    {"Italian/Alfa Romeo/4 Cylinder", 33988, 33990},
    {"Italian/Alfa Romeo/6 Cylinder", 33991, 33992},
    {"Italian/Alfa Romeo/8 Cylinder", 33993, 33993},
    {"Italian/Bugatti/8 Cylinder", 34049, 34049},
    {"Italian/Ferrari/6 Cylinder", 34172, 34173},
    {"Italian/Ferrari/8 Cylinder", 34174, 34177},
    {"Italian/Ferrari/12 Cylinder", 34178, 34184},
    {"Italian/Fiat/4 Cylinder", 34185, 34193},
    {"Italian/Fiat/8 Cylinder", 34194, 34194},
    {"Italian/Lamborghini/8 Cylinder", 34293, 34296},
    {"Italian/Lamborghini/12 Cylinder", 34297, 34302},
    {"Italian/Lotus/4 Cylinder", 34305, 34310},
    {"Italian/Lotus/8 Cylinder", 34311, 34311},
    {"Italian/Maserati/6 Cylinder", 34323, 34327},
    {"Italian/Maserati/8 Cylinder", 34328, 34330},
    {"Swedish/Volvo/4 Cylinder", 34495, 34498},
    {"Swedish/Volvo/6 Cylinder", 34499, 34500},
    {"", 34504, 34504},
};
// clang-format on

constexpr unsigned kFirstShortBlock = 33980;

// Short-block menu labels by id (33980 onward).
// clang-format off
constexpr const char* kShortBlockLabels[] = {
    "1.6L",  // 33980
    "1.8L",  // 33981
    "2.2L",  // 33982
    "2.5L",  // 33983
    "2.7L",  // 33984
    "3.0L",  // 33985
    "3.2L",  // 33986
    "3.5L",  // 33987
    "1.3L",  // 33988
    "1.6L",  // 33989
    "2.0L",  // 33990
    "2.6L",  // 33991
    "3.0L",  // 33992
    "2.6L",  // 33993
    "121 I4",  // 33994
    "134 I4",  // 33995
    "150 I4",  // 33996
    "4.0L I6",  // 33997
    "172 I6",  // 33998
    "184 I6",  // 33999
    "196 I6",  // 34000
    "225 I6",  // 34001
    "232 I6",  // 34002
    "258 I6",  // 34003
    "287 V8",  // 34004
    "290 V8",  // 34005
    "304 V8",  // 34006
    "327 V8",  // 34007
    "343 V8",  // 34008
    "360 V8",  // 34009
    "390 V8",  // 34010
    "401 V8",  // 34011
    "3.2L",  // 34012
    "3.7L",  // 34013
    "4.0L",  // 34014
    "5.3L",  // 34015
    "6.0L",  // 34016
    "1.0L",  // 34017
    "1.3L",  // 34018
    "2.6L",  // 34019
    "2.9L",  // 34020
    "1.6L",  // 34021
    "1.8L",  // 34022
    "2.1L",  // 34023
    "2.8L",  // 34024
    "3.6L",  // 34025
    "3.7L",  // 34026
    "4.2L",  // 34027
    "4.6L",  // 34028
    "4.9L",  // 34029
    "6.2L",  // 34030
    "6.8L",  // 34031
    "1.5L",  // 34032
    "1.6L",  // 34033
    "1.8L",  // 34034
    "2.0L",  // 34035
    "2.1L",  // 34036
    "2.5L",  // 34037
    "2.7L",  // 34038
    "3.0L",  // 34039
    "3.2L",  // 34040
    "3.4L",  // 34041
    "3.5L",  // 34042
    "2.6L",  // 34043
    "3.0L",  // 34044
    "4.0L",  // 34045
    "4.4L",  // 34046
    "5.0L",  // 34047
    "5.4L",  // 34048
    "3.3L",  // 34049
    "112 4-OHC",  // 34050
    "121 4-Cyl",  // 34051
    "151 Iron Duke",  // 34052
    "173 V6",  // 34053
    "181 V6",  // 34054
    "196 V6",  // 34055
    "198 V6",  // 34056
    "225 V6",  // 34057
    "231 V6",  // 34058
    "252 V6",  // 34059
    "215 V8",  // 34060
    "264 V8",  // 34061
    "305 V8",  // 34062
    "322 V8",  // 34063
    "340 V8",  // 34064
    "350 V8",  // 34065
    "364 V8",  // 34066
    "350 V8",  // 34067
    "400 V8",  // 34068
    "401 V8",  // 34069
    "425 V8",  // 34070
    "430 V8",  // 34071
    "455 V8",  // 34072
    "429 V8",  // 34073
    "472 V8",  // 34074
    "500 V8",  // 34075
    "98 4-OHC",  // 34076
    "108 1.8L DOHC",  // 34077
    "112 I4",  // 34078
    "112 1.8L Turbo",  // 34079
    "121 2.0L",  // 34080
    "122 Cosworth",  // 34081
    "135 2.2L L4",  // 34082
    "146 2.4L LD9",  // 34083
    "151 Iron Duke",  // 34084
    "153 I4",  // 34085
    "173 2.8L V6",  // 34086
    "181 3.0L V6",  // 34087
    "191 3.1L SFI",  // 34088
    "209 3.4L DOHC",  // 34089
    "229 3.8L V6",  // 34090
    "229 V6",  // 34091
    "231 V6",  // 34092
    "250 V6",  // 34093
    "262 4.3L V6",  // 34094
    "262 V8",  // 34095
    "265 V8",  // 34096
    "267 V8",  // 34097
    "283 V8",  // 34098
    "302 V8",  // 34099
    "305 V8",  // 34100
    "307 V8",  // 34101
    "307 V8",  // 34102
    "327 V8",  // 34103
    "350 V8",  // 34104
    "350 LS1",  // 34105
    "350 LT5",  // 34106
    "383 V8",  // 34107
    "400 V8",  // 34108
    "348 V8",  // 34109
    "366 V8",  // 34110
    "396 V8",  // 34111
    "402 V8",  // 34112
    "409 V8",  // 34113
    "427 V8",  // 34114
    "427 Z11",  // 34115
    "430 V8",  // 34116
    "454 V8",  // 34117
    "465 V8",  // 34118
    "495 V8",  // 34119
    "502 V8",  // 34120
    "104.7 OHC",  // 34121
    "135 2.2L",  // 34122
    "153 2.5L",  // 34123
    "156 2.6L",  // 34124
    "152 2.49L",  // 34125
    "167 2.7L",  // 34126
    "170 6",  // 34127
    "181 3.0L V6",  // 34128
    "182 3.0L V6",  // 34129
    "195 3.2L",  // 34130
    "198 Slant-6",  // 34131
    "201 3.3L",  // 34132
    "215 3.5L",  // 34133
    "225 Slant-6",  // 34134
    "273 V8",  // 34135
    "318 V8",  // 34136
    "340 V8",  // 34137
    "360 V8",  // 34138
    "241 Hemi",  // 34139
    "270 Hemi",  // 34140
    "276 Hemi",  // 34141
    "291 Hemi",  // 34142
    "315 Hemi",  // 34143
    "325 Hemi",  // 34144
    "330 Hemi",  // 34145
    "331 Hemi",  // 34146
    "341 Hemi",  // 34147
    "354 Hemi",  // 34148
    "392 Hemi",  // 34149
    "350 V8",  // 34150
    "361 V8",  // 34151
    "383 V8",  // 34152
    "383 V8",  // 34153
    "400 V8",  // 34154
    "413 V8",  // 34155
    "426 V8",  // 34156
    "426 Hemi",  // 34157
    "440 V8",  // 34158
    "488 V10",  // 34159
    "2.0L",  // 34160
    "2.2L",  // 34161
    "2.7L",  // 34162
    "2.0L",  // 34163
    "2.2L",  // 34164
    "1.3L",  // 34165
    "1.6L",  // 34166
    "1.8L",  // 34167
    "2.0L",  // 34168
    "2.4L",  // 34169
    "2.6L",  // 34170
    "2.8L",  // 34171
    "2.0L",  // 34172
    "2.4L",  // 34173
    "3.0L",  // 34174
    "3.2L",  // 34175
    "3.4L",  // 34176
    "3.5L",  // 34177
    "3.0L",  // 34178
    "3.3L",  // 34179
    "4.0L",  // 34180
    "4.4L",  // 34181
    "4.5L",  // 34182
    "4.6L",  // 34183
    "5.0L",  // 34184
    ".6L",  // 34185
    "1.1L",  // 34186
    "1.2L",  // 34187
    "1.3L",  // 34188
    "1.4L",  // 34189
    "1.5L",  // 34190
    "1.8L",  // 34191
    "1.9L",  // 34192
    "2.0L",  // 34193
    "2.0L",  // 34194
    "98 I4",  // 34195
    "98 1.6L",  // 34196
    "122 2.0L",  // 34197
    "140 2.3L",  // 34198
    "156 V6",  // 34199
    "170 I6",  // 34200
    "170 2.8L V6",  // 34201
    "182 3.0L V6",  // 34202
    "182 SHO V6",  // 34203
    "200 3.8L V6",  // 34204
    "232 3.8L V6",  // 34205
    "240 I6",  // 34206
    "244 4.0L V6",  // 34207
    "250 I6",  // 34208
    "221 FlatHead",  // 34209
    "239 FlatHead",  // 34210
    "255 FlatHead",  // 34211
    "281 4.6L",  // 34212
    "221 V8",  // 34213
    "255 V8",  // 34214
    "260 V8",  // 34215
    "289 V8",  // 34216
    "302 V8",  // 34217
    "302 Boss",  // 34218
    "329 5.4L",  // 34219
    "351 Windsor",  // 34220
    "351 Cleveland",  // 34221
    "330 V8",  // 34222
    "352 V8",  // 34223
    "361 V8",  // 34224
    "390 V8",  // 34225
    "400 V8",  // 34226
    "406 V8",  // 34227
    "410 V8",  // 34228
    "427 V8",  // 34229
    "428 V8",  // 34230
    "429 V8",  // 34231
    "460 V8",  // 34232
    "412 V10 6.8L",  // 34233
    "108 1.8L DOHC",  // 34234
    "135 2.2L L4",  // 34235
    "146 2.4L LD9",  // 34236
    "151 Iron Duke",  // 34237
    "173 2.8L V6",  // 34238
    "191 3.1L SFI",  // 34239
    "209 3.4L DOHC",  // 34240
    "262 4.3L V6",  // 34241
    "305 V8",  // 34242
    "350 V8",  // 34243
    "454 V8",  // 34244
    "1.2L",  // 34245
    "1.3L",  // 34246
    "1.5L",  // 34247
    "1.6L",  // 34248
    "1.6L",  // 34249
    "1.6L",  // 34250
    "1.7L",  // 34251
    "1.8L",  // 34252
    "1.8L VTEC",  // 34253
    "1.8L VTEC",  // 34254
    "2.0L",  // 34255
    "2.0L",  // 34256
    "2.2L",  // 34257
    "2.2L",  // 34258
    "2.3L",  // 34259
    "2.3L",  // 34260
    "2.5L Legend",  // 34261
    "2.7L Legend",  // 34262
    "3.0L NSX",  // 34263
    "3.2L Legend",  // 34264
    "1.3L",  // 34265
    "1.5L",  // 34266
    "1.6L",  // 34267
    "1.8L",  // 34268
    "2.0L",  // 34269
    "2.4L",  // 34270
    "2.5L",  // 34271
    "3.0L",  // 34272
    "2.0L",  // 34273
    "3.0L",  // 34274
    "4.0L",  // 34275
    "4.5L",  // 34276
    "1.6L",  // 34277
    "1.8L",  // 34278
    "2.0L",  // 34279
    "2.3L",  // 34280
    "2.4L",  // 34281
    "3.0L",  // 34282
    "3.4L",  // 34283
    "3.5L",  // 34284
    "3.6L",  // 34285
    "3.8L",  // 34286
    "4.2L",  // 34287
    "4.0L",  // 34288
    "5.0L",  // 34289
    "5.3L",  // 34290
    "1.5L",  // 34291
    "1.8L",  // 34292
    "2.0L",  // 34293
    "2.5L",  // 34294
    "3.0L",  // 34295
    "3.5L",  // 34296
    "3.5L",  // 34297
    "4.0L",  // 34298
    "4.8L",  // 34299
    "5.1L",  // 34300
    "5.5L",  // 34301
    "5.7L",  // 34302
    "3.0L",  // 34303
    "3.0L",  // 34304
    "1.0L",  // 34305
    "1.2L",  // 34306
    "1.3L",  // 34307
    "1.5L",  // 34308
    "1.6L",  // 34309
    "2.2L",  // 34310
    "3.5L",  // 34311
    "1.2L",  // 34312
    "1.3L",  // 34313
    "1.4L",  // 34314
    "1.6L",  // 34315
    "1.8L",  // 34316
    "2.0L",  // 34317
    "2.2L",  // 34318
    "1.9L",  // 34319
    "2.3L",  // 34320
    "2.5L",  // 34321
    "3.0L",  // 34322
    "2.0L",  // 34323
    "2.5L",  // 34324
    "2.8L",  // 34325
    "3.7L",  // 34326
    "4.0L",  // 34327
    "4.1L",  // 34328
    "4.7L",  // 34329
    "4.9L",  // 34330
    "6.0L",  // 34331
    "2.3L",  // 34332
    "3.0L",  // 34333
    "1.8L",  // 34334
    "2.0L",  // 34335
    "2.4L",  // 34336
    "2.2L",  // 34337
    "2.3L",  // 34338
    "2.6L",  // 34339
    "2.8L",  // 34340
    "3.0L",  // 34341
    "3.2L",  // 34342
    "3.8L",  // 34343
    "4.2L",  // 34344
    "4.5L",  // 34345
    "5.0L",  // 34346
    "5.4L",  // 34347
    "5.6L",  // 34348
    "6.0L",  // 34349
    "1.0L",  // 34350
    "1.3L",  // 34351
    "1.5L",  // 34352
    "1.6L",  // 34353
    "1.8L",  // 34354
    "3.5L",  // 34355
    "1.5L",  // 34356
    "1.6L",  // 34357
    "1.8L",  // 34358
    "2.0L",  // 34359
    "2.4L",  // 34360
    "2.5L",  // 34361
    "3.0L",  // 34362
    "3.5L",  // 34363
    "1.3L",  // 34364
    "1.5L",  // 34365
    "1.6L",  // 34366
    "3.5L",  // 34367
    "1.6L",  // 34368
    "1.8L",  // 34369
    "2.0L",  // 34370
    "2.4L",  // 34371
    "2.6L",  // 34372
    "3.0L",  // 34373
    "4.1L",  // 34374
    "4.5L",  // 34375
    "112 1.8L",  // 34376
    "121 2.0L",  // 34377
    "138 I4",  // 34378
    "138 2.3L Quad4",  // 34379
    "151 2.5L Tech4",  // 34380
    "173 2.8L V6",  // 34381
    "181 3.0L V6",  // 34382
    "207 I6",  // 34383
    "231 3.8L V6",  // 34384
    "250 3.8L V6",  // 34385
    "252 4.1L V6",  // 34386
    "215 V8",  // 34387
    "303 V8",  // 34388
    "324 V8",  // 34389
    "260 V8",  // 34390
    "307 V8",  // 34391
    "330 V8",  // 34392
    "350 V8",  // 34393
    "371 V8",  // 34394
    "394 V8",  // 34395
    "400 V8",  // 34396
    "400 \xE2\x80\x99" "68-69",  // 34397
    "403 V8",  // 34398
    "425 V8",  // 34399
    "455 V8",  // 34400
    "1.5L",  // 34401
    "1.6L",  // 34402
    "2.0L",  // 34403
    "2.2L",  // 34404
    "2.7L",  // 34405
    "2.9L",  // 34406
    "98 4-OHC",  // 34407
    "112 1.8L",  // 34408
    "138 2.3L Quad4",  // 34409
    "121 2.0L",  // 34410
    "151 2.5L Tech4",  // 34411
    "173 2.8L V6",  // 34412
    "181 3.0L V6",  // 34413
    "231 3.8L V6",  // 34414
    "250 3.8L V6",  // 34415
    "260 V8",  // 34416
    "265 V8",  // 34417
    "287 V8",  // 34418
    "301 V8",  // 34419
    "305 V8",  // 34420
    "316 V8",  // 34421
    "326 V8",  // 34422
    "347 V8",  // 34423
    "350 V8",  // 34424
    "370 V8",  // 34425
    "389 V8",  // 34426
    "400 V8",  // 34427
    "421 V8",  // 34428
    "428 V8",  // 34429
    "455 V8",  // 34430
    "1.1L",  // 34431
    "1.3L",  // 34432
    "1.5L",  // 34433
    "1.6L",  // 34434
    "2.0L",  // 34435
    "2.5L",  // 34436
    "3.0L",  // 34437
    "2.2L",  // 34438
    "2.5L",  // 34439
    "2.7L",  // 34440
    "2.8L",  // 34441
    "3.3L",  // 34442
    "3.6L",  // 34443
    "5.0L",  // 34444
    "5.4L",  // 34445
    "1.3L",  // 34446
    "1.4L",  // 34447
    "1.6L",  // 34448
    "1.7L",  // 34449
    "2.2L",  // 34450
    "4.3L",  // 34451
    "4.6L",  // 34452
    "4.9L",  // 34453
    "6.2L",  // 34454
    "6.8L",  // 34455
    "1.5L",  // 34456
    "1.7L",  // 34457
    "1.9L",  // 34458
    "2.0L",  // 34459
    "2.3L",  // 34460
    "2.5L",  // 34461
    "3.0L",  // 34462
    "1.3L",  // 34463
    "1.8L",  // 34464
    "2.2L",  // 34465
    "2.5L",  // 34466
    "2.7L",  // 34467
    "3.0L",  // 34468
    "3.3L",  // 34469
    "1.3L",  // 34470
    "1.6L",  // 34471
    "1.8L",  // 34472
    "1.3L",  // 34473
    "1.5L",  // 34474
    "1.6L",  // 34475
    "1.9L",  // 34476
    "2.0L",  // 34477
    "2.2L",  // 34478
    "2.4L",  // 34479
    "3.0L",  // 34480
    "3.4L",  // 34481
    "2.3L",  // 34482
    "2.5L",  // 34483
    "2.8L",  // 34484
    "3.0L",  // 34485
    "4.7L",  // 34486
    "1.2L",  // 34487
    "1.5L",  // 34488
    "1.6L",  // 34489
    "1.7L",  // 34490
    "1.8L",  // 34491
    "2.0L",  // 34492
    "2.4L",  // 34493
    "2.8L",  // 34494
    "1.8L",  // 34495
    "2.0L",  // 34496
    "2.1L",  // 34497
    "2.3L",  // 34498
    "2.7L",  // 34499
    "2.9L",  // 34500
    "1.8L",  // 34501
    "2.0L",  // 34502
    "2.3L",  // 34503
    "Custom",  // 34504
};
// clang-format on
static_assert(std::size(kShortBlockLabels) == 525, "one label per short block");

// Cylinder-head items in menu order (the flow library's head names follow
// these texts); the part number is id - 32794.
struct HeadItem {
    // Ids here do not rise steadily: 32816 to 32818 stand between 32810 and 32811 so that the
    // 4-valve pentroof heads follow the 4-valve hemi ones. Lookups therefore scan the table and
    // compare ids, and sorting it would reorder the menu.
    unsigned nID;
    // Full caption of the item. It is used in place of the catalogue entry's own name, both in the
    // built menu and in PartCatMenuText.
    const char* pszText;
};
// clang-format off
constexpr HeadItem kHeadItems[] = {
    {32795, "2-Valve, Wedge, Low Perf/Stock Ports & Valves"},
    {32796, "2-Valve, Wedge, Low Perf/Pocket Porting"},
    {32797, "2-Valve, Wedge, Low Perf/Ported, Large Valves"},
    {32798, "2-Valve, Wedge, HP/Stock Ports And Valves"},
    {32799, "2-Valve, Wedge, HP/Pocket Porting, Stock Valve Size"},
    {32800, "2-Valve, Wedge, HP/Pocket Porting, Large Valves"},
    {32801, "2-Valve, Wedge, HP/Fully Ported, Large Valves"},
    {32802, "2-Valve, Wedge, All-Out Porting And Mods"},
    {32803, "2-Valve, Hemi/Canted, Stock Ports, Stock Valves"},
    {32804, "2-Valve, Hemi/Canted, Pocket Ported, Stock Valves"},
    {32805, "2-Valve, Hemi/Canted, Pocket Ported, Large Valves"},
    {32806, "2-Valve, Hemi/Canted, High-Flow, Fully Ported"},
    {32807, "2-Valve, Hemi/Canted, High-Flow, All-Out Porting/Mods"},
    {32808, "4-Valve, Hemi, Stock Ports And Valves"},
    {32809, "4-Valve, Hemi, Ported With Large Valves"},
    {32810, "4-Valve, Hemi, Race Porting And Mods"},
    {32816, "4-Valve, Pentroof, Stock Ports And Valves"},
    {32817, "4-Valve, Pentroof, Ported With Large Valves"},
    {32818, "4-Valve, Pentroof, Race Porting And Mods"},
    {32811, "2-Valve, Pentroof, Stock Ports, Stock Valves"},
    {32812, "2-Valve, Pentroof, Pocket Ported, Stock Valves"},
    {32813, "2-Valve, Pentroof, Pocket Ported, Large Valves"},
    {32814, "2-Valve, Pentroof, High-Flow, Fully Ported"},
    {32815, "2-Valve, Pentroof, High-Flow, All-Out Porting/Mods"},
    {32819, "Custom Port Flow..."},
};
// clang-format on
static_assert(std::size(kHeadItems) == 25, "one item per head entry");

// Entries with no menu item.
constexpr unsigned kHiddenTurbineAR[] = {33810, 33813, 33820, 33828};

// Compares the first prefix.size() characters. The match is case-sensitive and counts spaces, so
// "Roots- " needs the blank after its hyphen.
bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr clamps the length to what is there, so a string shorter than the prefix gives a
    // shorter piece that compares unequal instead of reading past the end.
    return s.substr(0, prefix.size()) == prefix;
}

// "Turbo-Garrett-T-58" shows as "Garrett T58", "Roots- EATON M45" as
// "EATON M45": the submenu already names the compressor kind.
std::string ForcedInductionText(const PartCatEntry& e) {
    // The view borrows the entry's characters, so trimming below moves its start and leaves the
    // catalogue untouched. The name must not be null here.
    std::string_view name = e.m_pszName;
    // All but "Turbo-" end in a blank. Taking the blank off with the hyphen keeps the caption from
    // starting with a space.
    for (std::string_view prefix : {"Turbo-", "Centrifugal- ", "Roots- ", "Screw- "}) {
        if (StartsWith(name, prefix)) {
            name.remove_prefix(prefix.size());
            // At most one prefix comes off. Going on would test the shortened name against the
            // remaining prefixes.
            break;
        }
    }
    // An owned copy is needed from here on, because the turbocharger step edits characters in
    // place.
    std::string text(name);
    // Kind 1 is the turbochargers, matching index 1 of kKinds in BuildForcedInduction. Names of
    // the other kinds keep their remaining hyphens.
    if (e.m_fValues[0] == 1.0f) {
        const std::size_t dash = text.find('-');
        // A turbocharger name with no hyphen left after the prefix is shown as it stands.
        if (dash != std::string::npos) {
            // The first remaining hyphen parts maker from model: "Garrett-T-58" becomes "Garrett
            // T-58".
            text[dash] = ' ';
            // Closes up a model that begins with exactly "T-". In "Garrett T-58" the blank is at
            // index 7, "T-" is found at 8, and erasing index 9 gives "Garrett T58". A hyphen in
            // the last position is harmless, since compare accepts a start equal to the length and
            // simply finds no match.
            if (text.compare(dash + 1, 2, "T-") == 0) text.erase(dash + 2, 1);
        }
    }
    return text;
}

// "2-Valve Stock Street/Economy" shows as "Stock Street/Economy Profile"
// under the "2-Valve" submenu.
std::string CamTypeText(const PartCatEntry& e) {
    // Only the valve-count prefix is dropped, and " Profile" is added only when one was found. A
    // name without either prefix comes back unchanged.
    std::string_view name = e.m_pszName;
    for (std::string_view prefix : {"2-Valve ", "4-Valve "}) {
        if (StartsWith(name, prefix)) {
            name.remove_prefix(prefix.size());
            // The view is turned into a string before the suffix is added, because the result has
            // to own its characters and outlive this call.
            return std::string(name) + " Profile";
        }
    }
    return std::string(name);
}

std::string ShortBlockText(const PartCatEntry& e) {
    // The id is the index into the label table: 34095 - 33980 = 115, which is "262 V8". Ids must
    // lie in 33980 to 34504. A lower one would wrap round, as the subtraction is unsigned, and a
    // higher one would run past the 525 labels. A new short block needs a label at the matching
    // place.
    const std::string label = kShortBlockLabels[e.m_nID - kFirstShortBlock];
    // Returns before the value array is read, so the custom entry shows no bore, stroke or rod
    // ratio.
    if (e.m_nID == 34504) return label;  // "Custom" keeps the engine's own numbers
    // Slots 0, 1 and 3 hold bore, stroke and rod ratio for this group. Slot 2 is not shown in the
    // menu text.
    const float* v = e.m_fValues;
    // DEFAULT_ROD_RATIO acts as a marker and is matched by exact float equality, so the catalogue
    // has to store that very constant to get "deflt" and not a number.
    const std::string rod =
        v[3] == DEFAULT_ROD_RATIO ? std::string("deflt") : StrFormat("%.3f", v[3]);
    // label and rod are passed as std::string to %s, which relies on StrFormat accepting them. A
    // plain printf-style call would need c_str().
    return StrFormat("%s\t(%.3f bore/%.3f stroke/%s rod ratio)", label, v[0], v[1], rod);
}

// Formats a length given in inches in both units. pszWhat is appended directly after "mm", so it
// must bring its own leading blank or be empty: 0.5 with " Lift" gives "0.500 Inches/ 12.70 mm
// Lift".
std::string InchText(float f, const char* pszWhat) {
    return StrFormat("%.3f Inches/ %.2f mm%s", f, f * units::kMmPerInch, pszWhat);
}

// Single source of the wording for catalogue entries. The group decides what the entry's values
// mean and which format fits, so an entry must be passed with the group it belongs to. The switch
// has no default, which lets a compiler warn when a group is added without a case.
std::string ItemText(PartCatGroup group, const PartCatEntry& e) {
    // Most numeric groups show just this first value. Groups that need a second or third read
    // e.m_fValues themselves.
    const float v = e.m_fValues[0];
    switch (group) {
        case PartCatGroup::ShortBlocks: return ShortBlockText(e);
        case PartCatGroup::CylinderHeads:
            // A linear search is enough for 25 rows and does not depend on their order. An id
            // missing from the table yields empty text rather than the entry's name.
            for (const HeadItem& h : kHeadItems)
                if (h.nID == e.m_nID) return h.pszText;
            return {};
        case PartCatGroup::ForcedInduction:
            // Kind 0 entries sit at the top level of the menu with no submenu to name their kind,
            // so their full name is kept.
            return e.m_fValues[0] == 0.0f ? std::string(e.m_pszName) : ForcedInductionText(e);
        case PartCatGroup::CamTypes:
            // These two ids are commands rather than profiles, and BuildCamTypes places the same
            // pair below the submenus. Change the ids in both places together.
            if (e.m_nID == 34890) return "Custom Cam Type...";
            if (e.m_nID == 34891) return "Import Cam Data...";
            return CamTypeText(e);
        case PartCatGroup::ThrottleStyle:
            // One entry gets a menu caption of its own while the catalogue name stays as it is;
            // the exhaust styles below do the same for two ids.
            return e.m_nID == 34610 ? std::string("Flat Slide") : std::string(e.m_pszName);
        case PartCatGroup::ExhaustStyle:
            if (e.m_nID == 34612) return "Pipe to Megaphone";
            if (e.m_nID == 34613) return "Pipe to Collector to Megaphone";
            return e.m_pszName;
        case PartCatGroup::AccuracyMode:
        case PartCatGroup::CylindersPerCarb:
        case PartCatGroup::Manifolds:
        case PartCatGroup::Fuels:
        case PartCatGroup::Exhausts:
        case PartCatGroup::VariableTimingCams:
        case PartCatGroup::CamTiming:
        // Everything in this run of cases is shown by name, so its entries must have a non-null
        // m_pszName; building a std::string from null is undefined.
        case PartCatGroup::LifterTypes: return e.m_pszName;
        case PartCatGroup::RodRatio: return StrFormat("%.3f", v);
        case PartCatGroup::IntakeValveDiameter:
        case PartCatGroup::ExhaustValveDiameter:
            // Valve diameters use two decimals for inches where InchText uses three, so they have
            // their own format: 2.02 reads "2.02 Inches/ 51.31 mm Diameter".
            return StrFormat("%.2f Inches/ %.2f mm Diameter", v, v * units::kMmPerInch);
        case PartCatGroup::IntakeValveLift:
        case PartCatGroup::ExhaustValveLift: return InchText(v, " Lift");
        case PartCatGroup::CompressionRatio:
        case PartCatGroup::BeltRatio:
        case PartCatGroup::InternalRatio: return StrFormat("%.2f:1", v);
        case PartCatGroup::InductionAirflow:
            // Two-barrel carburettors are rated at 3.0 inHg, everything else at 1.5.
            return e.m_fValues[1] >= 3.0f ? StrFormat("%.0f CFM 2-BBL Carb Only", v)
                                          : StrFormat("%.0f CFM @ 1.5 inHg", v);
        case PartCatGroup::IntercoolerEfficiency:
            // This group may mix named and unnamed entries, hence the null test. For unnamed ones
            // the value is already a percentage: 70 prints "70% Efficiency", the doubled %% giving
            // the one sign.
            return e.m_pszName ? std::string(e.m_pszName) : StrFormat("%.0f%% Efficiency", v);
        case PartCatGroup::IntercoolerPressureDrop: return StrFormat("%.1f psi Drop", v);
        case PartCatGroup::TurbineSize:
            // A second value above zero means two wheel sizes are shown, parted by a slash. Zero
            // there marks an entry with one size.
            return e.m_fValues[1] > 0.0f ? StrFormat("%.3f/%.3f in Wheels", v, e.m_fValues[1])
                                         : StrFormat("%.3f in Wheel", v);
        case PartCatGroup::TurbineAR: return StrFormat("%.2f A/R", v);
        case PartCatGroup::NumberOfTurbos:
            // The value is compared with exactly 1 to choose the singular, so 1 gives "1 Turbo"
            // and 2 gives "2 Turbos". Cylinder counts below work the same way.
            return StrFormat(v == 1.0f ? "%.0f Turbo" : "%.0f Turbos", v);
        case PartCatGroup::BoostLimit: return StrFormat("%.0f psi", v);
        case PartCatGroup::NumberOfCylinders:
            return StrFormat(v == 1.0f ? "%.0f Cylinder" : "%.0f Cylinders", v);
        case PartCatGroup::NitrousFlow: return StrFormat("%.0f HP", v);
        case PartCatGroup::LifterRampRate: return StrFormat("%.1f", v);
        case PartCatGroup::IntakeCamAdvance:
        case PartCatGroup::ExhaustCamAdvance:
            // A negative value brings its own minus sign, while the plus for advance has to be
            // written into the format: -4 reads "-4   (Retard)" and 4 reads "+4   (Advance)".
            if (v < 0.0f) return StrFormat("%.0f   (Retard)", v);
            if (v > 0.0f) return StrFormat("+%.0f   (Advance)", v);
            // Zero is spelled out as fixed text. A negative zero also ends up here, since it is
            // neither below nor above 0, and so never prints as "-0".
            return "0   (Straight Up)";
        case PartCatGroup::CamActivationRpm:
        case PartCatGroup::WaveActionStep:
        case PartCatGroup::StartRpm:
        case PartCatGroup::FinishRpm: return StrFormat("%.0f RPM", v);
        // One decimal here against two for the mechanical ratios above: 12.5 reads "12.5:1", while
        // a compression ratio of 9.5 reads "9.50:1".
        case PartCatGroup::AirFuelRatio: return StrFormat("%.1f:1", v);
        case PartCatGroup::WaveActionCycles: return StrFormat("%.0f Cycles", v);
        // Lengths and diameters that need no trailing word share InchText with an empty suffix:
        // 1.75 reads "1.750 Inches/ 44.45 mm".
        case PartCatGroup::RodLength:
        case PartCatGroup::PinOffset:
        case PartCatGroup::RunnerLength:
        case PartCatGroup::HeaderLength:
        case PartCatGroup::HeaderInletDiameter:
        case PartCatGroup::HeaderExitDiameter:
        case PartCatGroup::CollectorLength:
        case PartCatGroup::CollectorInletDiameter:
        case PartCatGroup::CollectorExitDiameter:
        case PartCatGroup::MegaphoneLength:
        case PartCatGroup::MegaphoneEndDiameter: return InchText(v, "");
        case PartCatGroup::RunnerBeginningArea:
        case PartCatGroup::MinimumPortArea:
        case PartCatGroup::ExhaustMinimumPortArea:
            // Areas need a square-unit factor, so kMmPerInch cannot be used here as it is for
            // lengths.
            return StrFormat("%.2f Sq In/ %.1f Sq mm", v, v * units::kRecordSqMmPerSqInch);
    }
    // Reached only by a group value that no case above handles. There is no text to return at this
    // point, so the call must not come back.
    AssertionFailure(__FILE__, __LINE__);
}

// Decides which catalogue entries are offered. AddRange and PartCatMenuText both ask it, so an
// entry left out of the menu also has no menu text.
bool HasMenuItem(PartCatGroup group, const PartCatEntry& e) {
    // Of the variable timing cams, only those at an even distance from the group's first id get an
    // item: offsets 0, 2 and 4 are shown, 1, 3 and 5 are not. The test therefore depends on
    // m_nFirstID; moving the group's start by one would swap shown and hidden entries.
    if (group == PartCatGroup::VariableTimingCams)
        return (e.m_nID - PartCatGroupInfoOf(group).m_nFirstID) % 2 == 0;
    if (group == PartCatGroup::TurbineAR)
        for (unsigned nID : kHiddenTurbineAR)
            if (nID == e.m_nID) return false;
    return true;
}

// Makes a leaf: caption, the entry's id and no children.
PartCatMenuItem Item(PartCatGroup group, const PartCatEntry& e) {
    return {ItemText(group, e), e.m_nID, {}};
}

// Finds the submenu with this caption or appends it, so submenus appear in the order they are
// first asked for. The returned reference points into parent's child list, and adding another
// child to the same parent may move that list. Use the reference before growing parent again.
PartCatMenuItem& Submenu(PartCatMenuItem& parent, std::string_view caption) {
    for (PartCatMenuItem& child : parent.m_children)
        if (child.IsSubmenu() && child.m_strText == caption) return child;
    // Submenus carry id 0 in place of a catalogue id.
    parent.m_children.push_back({std::string(caption), 0, {}});
    return parent.m_children.back();
}

// Appends the group's entries whose ids lie within both bounds, ends included. Items come out in
// the order of the catalogue table, not sorted here, and a range that matches nothing leaves the
// menu as it was.
void AddRange(PartCatMenuItem& menu, PartCatGroup group, unsigned nFirstID, unsigned nLastID) {
    for (const PartCatEntry& e : PartCatGroupEntries(group))
        if (e.m_nID >= nFirstID && e.m_nID <= nLastID && HasMenuItem(group, e))
            menu.m_children.push_back(Item(group, e));
}

// Walks each section's path from the root, then adds its engines at the level reached. The order
// of the section table thus sets the order of regions, makes and cylinder groups.
void BuildShortBlocks(PartCatMenuItem& root) {
    for (const ShortBlockSection& s : kShortBlockSections) {
        // A pointer, since it has to be moved down a level for each path part. It stays valid
        // because further submenus are added below the current level, never to a list that already
        // holds the item it points at.
        PartCatMenuItem* pMenu = &root;
        std::string_view path = s.pszPath;
        // An empty path skips the loop, which puts "Custom" (34504) directly in the root.
        // "American/Ford/Ford Focus/4-Cylinder" takes four rounds and reuses the "American" and
        // "Ford" submenus made by earlier sections.
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            // For the last part slash is npos, and substr then takes everything that is left.
            pMenu = &Submenu(*pMenu, path.substr(0, slash));
            // The npos case must be handled apart: npos + 1 wraps to 0, which would hand back the
            // same path and keep the loop from ending.
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        AddRange(*pMenu, PartCatGroup::ShortBlocks, s.nFirstID, s.nLastID);
    }
}

// Groups entries by the kind held in their first value. Submenus come in the order in which their
// kinds first turn up in the catalogue, not in kKinds order.
void BuildForcedInduction(PartCatMenuItem& root) {
    // Indexed by kind. Slot 0 is null because kind 0 goes straight into the root and its caption
    // is never looked up.
    static constexpr const char* kKinds[] = {nullptr, "Turbochargers", "Centrifugal Superchargers",
                                             "Roots Blowers", "Screw Compressors"};
    for (const PartCatEntry& e : PartCatGroupEntries(PartCatGroup::ForcedInduction)) {
        // The value must be a whole number from 0 to 4, as it indexes kKinds without a range
        // check.
        const int nKind = static_cast<int>(e.m_fValues[0]);
        // Looked up anew for each entry, because adding to root may move its children and leave an
        // earlier reference dangling.
        PartCatMenuItem& menu = nKind == 0 ? root : Submenu(root, kKinds[nKind]);
        menu.m_children.push_back(Item(PartCatGroup::ForcedInduction, e));
    }
}

// Joins two catalogue groups in one menu, so an id chosen here can belong to VariableTimingCams
// rather than CamTypes.
void BuildCamTypes(PartCatMenuItem& root) {
    // The valve-count split is by id range, which has to agree with the "2-Valve " and "4-Valve "
    // prefixes that CamTypeText strips. A profile added outside these ranges would not show up in
    // the menu.
    AddRange(Submenu(root, "2-Valve"), PartCatGroup::CamTypes, 34879, 34884);
    AddRange(Submenu(root, "4-Valve"), PartCatGroup::CamTypes, 34885, 34889);
    const PartCatGroupInfo& vvt = PartCatGroupInfoOf(PartCatGroup::VariableTimingCams);
    // The whole group is requested, and HasMenuItem then drops every second entry.
    AddRange(Submenu(root, "Variable Valve Timing"), PartCatGroup::VariableTimingCams,
             vvt.m_nFirstID, vvt.m_nLastID);
    // Added last so that the custom and import commands stand below the three submenus.
    AddRange(root, PartCatGroup::CamTypes, 34890, 34891);
}

}  // namespace

// Returns a root whose children are the menu. The root itself is just a container and is given no
// caption or id here.
PartCatMenuItem PartCatBuildMenu(PartCatGroup group) {
    PartCatMenuItem root;
    switch (group) {
        case PartCatGroup::ShortBlocks: BuildShortBlocks(root); break;
        case PartCatGroup::ForcedInduction: BuildForcedInduction(root); break;
        case PartCatGroup::CamTypes: BuildCamTypes(root); break;
        case PartCatGroup::CylinderHeads:
            // Built from kHeadItems rather than through AddRange, which would list the heads in
            // catalogue order and lose the order of this table.
            for (const HeadItem& h : kHeadItems) root.m_children.push_back({h.pszText, h.nID, {}});
            break;
        default: {
            const PartCatGroupInfo& g = PartCatGroupInfoOf(group);
            // Covers the group's full id span, so the result is a flat list of its entries minus
            // those HasMenuItem rejects.
            AddRange(root, group, g.m_nFirstID, g.m_nLastID);
        }
    }
    return root;
}

// Gives the caption for one id without building a menu. The result is the leaf text alone, so the
// submenu names that give it context, such as make and cylinder count, are not included.
std::string PartCatMenuText(unsigned nID) {
    const PartCatEntry* pEntry = PartCatFind(nID);
    const std::optional<PartCatGroup> group = PartCatGroupOf(nID);
    // An unknown id, an id in no group and an entry with no menu item all give an empty string.
    // The order matters: both lookups must have succeeded before they are dereferenced for
    // HasMenuItem.
    if (!pEntry || !group || !HasMenuItem(*group, *pEntry)) return {};
    return ItemText(*group, *pEntry);
}

}  // namespace kst
