/*
 * Folds accented letters, circled and full-width forms and ligatures to plain letters for
 * searching, and finds a string's position in a list. A table of rows pairs each base text with
 * the letters that fold to it. diacriticsMap turns that table into a hash from each single UTF-16
 * unit to its base the first time it is needed. removeAccent then looks up every character above
 * 0x7E and copies the rest unchanged. Characters with no entry, including each unit of a surrogate
 * pair, pass through as they are.
 */
#include "util/textfold.h"

#include <QHash>

#include <algorithm>


namespace {

// One row of the fold table; both pointers are null-terminated UTF-16 literals with static
// lifetime, so the table never owns or frees them.
struct Diacritic
{
    const char16_t *base;
    const char16_t *letters;
};

// Every letter of a row folds to the row's base (one or two letters).
const Diacritic defaultDiacriticsRemovalap[] = {
    {u"A", u"AⒶＡÀÁÂẦẤẪẨÃĀĂẰẮẴẲȦǠÄǞẢÅǺǍȀȂẠẬẶḀĄȺⱯ"},
    {u"AA", u"Ꜳ"},
    {u"AE", u"ÆǼǢ"},
    {u"AO", u"Ꜵ"},
    {u"AU", u"Ꜷ"},
    {u"AV", u"ꜸꜺ"},
    {u"AY", u"Ꜽ"},
    {u"B", u"BⒷＢḂḄḆɃƂƁ"},
    {u"C", u"CⒸＣĆĈĊČÇḈƇȻꜾ"},
    {u"D", u"DⒹＤḊĎḌḐḒḎĐƋƊƉꝹ"},
    {u"DZ", u"ǱǄ"},
    {u"Dz", u"ǲǅ"},
    {u"E", u"EⒺＥÈÉÊỀẾỄỂẼĒḔḖĔĖËẺĚȄȆẸỆȨḜĘḘḚƐƎ"},
    {u"F", u"FⒻＦḞƑꝻ"},
    {u"G", u"GⒼＧǴĜḠĞĠǦĢǤƓꞠꝽꝾ"},
    {u"H", u"HⒽＨĤḢḦȞḤḨḪĦⱧⱵꞍ"},
    {u"I", u"IⒾＩÌÍÎĨĪĬİÏḮỈǏȈȊỊĮḬƗ"},
    {u"J", u"JⒿＪĴɈ"},
    {u"K", u"KⓀＫḰǨḲĶḴƘⱩꝀꝂꝄꞢ"},
    {u"L", u"LⓁＬĿĹĽḶḸĻḼḺŁȽⱢⱠꝈꝆꞀ"},
    {u"LJ", u"Ǉ"},
    {u"Lj", u"ǈ"},
    {u"M", u"MⓂＭḾṀṂⱮƜ"},
    {u"N", u"NⓃＮǸŃÑṄŇṆŅṊṈȠƝꞐꞤ"},
    {u"NJ", u"Ǌ"},
    {u"Nj", u"ǋ"},
    {u"O", u"OⓄＯÒÓÔỒỐỖỔÕṌȬṎŌṐṒŎȮȰÖȪỎŐǑȌȎƠỜỚỠỞỢỌỘǪǬØǾƆƟꝊꝌ"},
    {u"OI", u"Ƣ"},
    {u"OO", u"Ꝏ"},
    {u"OU", u"Ȣ"},
    {u"OE", u"\u008CŒ"},
    {u"oe", u"\u009Cœ"},
    {u"P", u"PⓅＰṔṖƤⱣꝐꝒꝔ"},
    {u"Q", u"QⓆＱꝖꝘɊ"},
    {u"R", u"RⓇＲŔṘŘȐȒṚṜŖṞɌⱤꝚꞦꞂ"},
    {u"S", u"SⓈＳẞŚṤŜṠŠṦṢṨȘŞⱾꞨꞄ"},
    {u"T", u"TⓉＴṪŤṬȚŢṰṮŦƬƮȾꞆ"},
    {u"TZ", u"Ꜩ"},
    {u"U", u"UⓊＵÙÚÛŨṸŪṺŬÜǛǗǕǙỦŮŰǓȔȖƯỪỨỮỬỰỤṲŲṶṴɄ"},
    {u"V", u"VⓋＶṼṾƲꝞɅ"},
    {u"VY", u"Ꝡ"},
    {u"W", u"WⓌＷẀẂŴẆẄẈⱲ"},
    {u"X", u"XⓍＸẊẌ"},
    {u"Y", u"YⓎＹỲÝŶỸȲẎŸỶỴƳɎỾ"},
    {u"Z", u"ZⓏＺŹẐŻŽẒẔƵȤⱿⱫꝢ"},
    {u"a", u"aⓐａẚàáâầấẫẩãāăằắẵẳȧǡäǟảåǻǎȁȃạậặḁąⱥɐ"},
    {u"aa", u"ꜳ"},
    {u"ae", u"æǽǣ"},
    {u"ao", u"ꜵ"},
    {u"au", u"ꜷ"},
    {u"av", u"ꜹꜻ"},
    {u"ay", u"ꜽ"},
    {u"b", u"bⓑｂḃḅḇƀƃɓ"},
    {u"c", u"cⓒｃćĉċčçḉƈȼꜿↄ"},
    {u"d", u"dⓓｄḋďḍḑḓḏđƌɖɗꝺ"},
    {u"dz", u"ǳǆ"},
    {u"e", u"eⓔｅèéêềếễểẽēḕḗĕėëẻěȅȇẹệȩḝęḙḛɇɛǝ"},
    {u"f", u"fⓕｆḟƒꝼ"},
    {u"g", u"gⓖｇǵĝḡğġǧģǥɠꞡᵹꝿ"},
    {u"h", u"hⓗｈĥḣḧȟḥḩḫẖħⱨⱶɥ"},
    {u"hv", u"ƕ"},
    {u"i", u"iⓘｉìíîĩīĭïḯỉǐȉȋịįḭɨı"},
    {u"j", u"jⓙｊĵǰɉ"},
    {u"k", u"kⓚｋḱǩḳķḵƙⱪꝁꝃꝅꞣ"},
    {u"l", u"lⓛｌŀĺľḷḹļḽḻſłƚɫⱡꝉꞁꝇ"},
    {u"lj", u"ǉ"},
    {u"m", u"mⓜｍḿṁṃɱɯ"},
    {u"n", u"nⓝｎǹńñṅňṇņṋṉƞɲŉꞑꞥ"},
    {u"nj", u"ǌ"},
    {u"o", u"oⓞｏòóôồốỗổõṍȭṏōṑṓŏȯȱöȫỏőǒȍȏơờớỡởợọộǫǭøǿɔꝋꝍɵ"},
    {u"oi", u"ƣ"},
    {u"ou", u"ȣ"},
    {u"oo", u"ꝏ"},
    {u"p", u"pⓟｐṕṗƥᵽꝑꝓꝕ"},
    {u"q", u"qⓠｑɋꝗꝙ"},
    {u"r", u"rⓡｒŕṙřȑȓṛṝŗṟɍɽꝛꞧꞃ"},
    {u"s", u"sⓢｓßśṥŝṡšṧṣṩșşȿꞩꞅẛ"},
    {u"t", u"tⓣｔṫẗťṭțţṱṯŧƭʈⱦꞇ"},
    {u"tz", u"ꜩ"},
    {u"u", u"uⓤｕùúûũṹūṻŭüǜǘǖǚủůűǔȕȗưừứữửựụṳųṷṵʉ"},
    {u"v", u"vⓥｖṽṿʋꝟʌ"},
    {u"vy", u"ꝡ"},
    {u"w", u"wⓦｗẁẃŵẇẅẘẉⱳ"},
    {u"x", u"xⓧｘẋẍ"},
    {u"y", u"yⓨｙỳýŷỹȳẏÿỷẙỵƴɏỿ"},
    {u"z", u"zⓩｚźẑżžẓẕƶȥɀⱬꝣ"},
};

const QHash<char16_t, QString> &diacriticsMap()
{
    // Built on the first call only, since a function-local static is initialised once even when
    // threads call together. A letter listed in two rows would keep the later row's base, because
    // insert replaces an existing key.
    static const QHash<char16_t, QString> map = [] {
        QHash<char16_t, QString> m;
        for (const Diacritic &row : defaultDiacriticsRemovalap) {
            const QString base = QString::fromUtf16(row.base);
            for (const char16_t *p = row.letters; *p; ++p)
                m.insert(*p, base);
        }
        return m;
    }();
    return map;
}

} // namespace

QString removeAccent(const QString &text)
{
    auto needsFolding = [](QChar c) { return c.unicode() > 0x7E; };
    // Text whose every unit is at or below 0x7E has nothing to fold and is returned as given.
    if (std::none_of(text.begin(), text.end(), needsFolding))
        return text;
    const auto &map = diacriticsMap();
    QString out;
    // A ligature grows from one unit to two, so a little room past the input size is reserved to
    // avoid regrowing.
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (needsFolding(c)) {
            const auto it = map.constFind(c.unicode());
            if (it != map.constEnd()) {
                out += *it;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// indexOf compares exactly, with case and accents kept, and its qsizetype result is narrowed to
// int.
int findInArrayString(const QStringList &list, const QString &value)
{
    return int(list.indexOf(value));
}
