/*
 * Defines a palette of named colour constants and builds a ColorWheel from them on request. The
 * constants run roughly round the hue circle, from pinks through purples, blues, greens, yellows
 * and oranges to reds, then from white down to black, with a few extras at the end.
 * getBasicHtmlColors walks a list of pointers in that same order and hands the wheel a fresh copy
 * of each constant. A colour therefore appears twice here, in its definition and in the list, and
 * a new one needs both to reach the wheel.
 */
#include "game/hidden_objects/utils/BasicColors.h"

#include <memory>

namespace hidden_objects::utils {

// Channels are given as red, green, blue on a 0-255 scale. The Color constructor runs during
// static initialisation, whose order between source files is not fixed, so a static initialiser
// elsewhere must not rely on these values being set yet.
const Color BasicColors::LIGHTPINK{255, 181, 194};
const Color BasicColors::PINK{255, 191, 204};
const Color BasicColors::CRIMSON{219, 20, 61};
const Color BasicColors::LAVENDERBLUSH{255, 240, 245};
const Color BasicColors::PALEVIOLETRED{219, 112, 148};
const Color BasicColors::HOTPINK{255, 105, 181};
const Color BasicColors::DEEPPINK{255, 20, 148};
const Color BasicColors::MEDIUMVIOLETRED{199, 20, 133};
const Color BasicColors::ORCHID{217, 112, 214};
const Color BasicColors::THISTLE{217, 191, 217};
const Color BasicColors::PLUM{222, 161, 222};
const Color BasicColors::VIOLET{237, 130, 237};
// Full red and blue with no green. PURPLE is the same mix at 128, and DARKMAGENTA at 140 lies
// between the two, slightly lighter than PURPLE.
const Color BasicColors::FUCHSIA{255, 0, 255};
const Color BasicColors::DARKMAGENTA{140, 0, 140};
const Color BasicColors::PURPLE{128, 0, 128};
const Color BasicColors::MEDIUMORCHID{186, 84, 212};
const Color BasicColors::DARKVIOLET{148, 0, 212};
const Color BasicColors::DARKORCHID{153, 51, 204};
const Color BasicColors::INDIGO{74, 0, 130};
const Color BasicColors::BLUEVIOLET{138, 43, 227};
const Color BasicColors::MEDIUMPURPLE{148, 112, 219};
const Color BasicColors::MEDIUMSLATEBLUE{122, 105, 237};
const Color BasicColors::SLATEBLUE{107, 89, 204};
const Color BasicColors::DARKSLATEBLUE{71, 61, 140};
const Color BasicColors::GHOSTWHITE{247, 247, 255};
const Color BasicColors::LAVENDER{230, 230, 250};
// From here to NAVY only the blue channel changes: 255, 204, 140, 128. DARKBLUE is thus a little
// lighter than NAVY.
const Color BasicColors::BLUE{0, 0, 255};
const Color BasicColors::MEDIUMBLUE{0, 0, 204};
const Color BasicColors::DARKBLUE{0, 0, 140};
const Color BasicColors::NAVY{0, 0, 128};
const Color BasicColors::MIDNIGHTBLUE{26, 26, 112};
const Color BasicColors::ROYALBLUE{64, 105, 224};
const Color BasicColors::CORNFLOWERBLUE{99, 148, 237};
const Color BasicColors::LIGHTSTEELBLUE{176, 196, 222};
const Color BasicColors::LIGHTSLATEGRAY{120, 135, 153};
const Color BasicColors::SLATEGRAY{112, 128, 143};
const Color BasicColors::DODGERBLUE{31, 143, 255};
const Color BasicColors::ALICEBLUE{240, 247, 255};
const Color BasicColors::STEELBLUE{69, 130, 181};
// Differs from SKYBLUE in the blue channel alone, 250 against 235.
const Color BasicColors::LIGHTSKYBLUE{135, 207, 250};
const Color BasicColors::SKYBLUE{135, 207, 235};
const Color BasicColors::DEEPSKYBLUE{0, 191, 255};
const Color BasicColors::LIGHTBLUE{173, 217, 230};
const Color BasicColors::POWDERBLUE{176, 224, 230};
const Color BasicColors::CADETBLUE{94, 158, 161};
const Color BasicColors::DARKTURQUOISE{0, 207, 209};
const Color BasicColors::AZURE{240, 255, 255};
const Color BasicColors::LIGHTCYAN{224, 255, 255};
const Color BasicColors::PALETURQUOISE{176, 237, 237};
// Full green and blue, the value CSS gives to both aqua and cyan. CYAN in this palette is a
// different colour, so the two names cannot be swapped.
const Color BasicColors::AQUA{0, 255, 255};
const Color BasicColors::DARKCYAN{0, 140, 140};
const Color BasicColors::TEAL{0, 128, 128};
const Color BasicColors::DARKSLATEGRAY{46, 79, 79};
const Color BasicColors::MEDIUMTURQUOISE{71, 209, 204};
const Color BasicColors::LIGHTSEAGREEN{33, 179, 171};
const Color BasicColors::TURQUOISE{64, 224, 209};
const Color BasicColors::AQUAMARINE{128, 255, 212};
const Color BasicColors::MEDIUMAQUAMARINE{102, 204, 171};
const Color BasicColors::MEDIUMSPRINGGREEN{0, 250, 153};
const Color BasicColors::MINTCREAM{245, 255, 250};
const Color BasicColors::SPRINGGREEN{0, 255, 128};
const Color BasicColors::MEDIUMSEAGREEN{61, 179, 112};
const Color BasicColors::SEAGREEN{46, 140, 87};
const Color BasicColors::HONEYDEW{240, 255, 240};
const Color BasicColors::DARKSEAGREEN{143, 189, 143};
const Color BasicColors::PALEGREEN{153, 250, 153};
const Color BasicColors::LIGHTGREEN{143, 237, 143};
const Color BasicColors::LIMEGREEN{51, 204, 51};
// The full-strength green. GREEN has the same hue at 128, following the HTML naming, so code that
// wants the pure channel colour needs LIME.
const Color BasicColors::LIME{0, 255, 0};
const Color BasicColors::FORESTGREEN{33, 140, 33};
const Color BasicColors::GREEN{0, 128, 0};
const Color BasicColors::DARKGREEN{0, 99, 0};
// Only three steps below CHARTREUSE in red and in green, so the two are hard to tell apart on
// screen.
const Color BasicColors::LAWNGREEN{125, 252, 0};
const Color BasicColors::CHARTREUSE{128, 255, 0};
const Color BasicColors::GREENYELLOW{173, 255, 46};
const Color BasicColors::DARKOLIVEGREEN{84, 107, 46};
const Color BasicColors::YELLOWGREEN{153, 204, 51};
const Color BasicColors::OLIVEDRAB{107, 143, 36};
const Color BasicColors::IVORY{255, 255, 240};
const Color BasicColors::BEIGE{245, 245, 219};
const Color BasicColors::LIGHTYELLOW{255, 255, 224};
const Color BasicColors::LIGHTGOLDENRODYELLOW{250, 250, 209};
const Color BasicColors::YELLOW{255, 255, 0};
// YELLOW at about half strength, 128 for 255. The same step links FUCHSIA to PURPLE, AQUA to TEAL,
// BLUE to NAVY, LIME to GREEN, RED to MAROON and WHITE to GRAY.
const Color BasicColors::OLIVE{128, 128, 0};
const Color BasicColors::DARKKHAKI{189, 184, 107};
const Color BasicColors::PALEGOLDENROD{237, 232, 171};
const Color BasicColors::LEMONCHIFFON{255, 250, 204};
const Color BasicColors::KHAKI{240, 230, 140};
const Color BasicColors::GOLD{255, 214, 0};
const Color BasicColors::CORNSILK{255, 247, 219};
const Color BasicColors::GOLDENROD{217, 166, 33};
const Color BasicColors::DARKGOLDENROD{184, 135, 10};
const Color BasicColors::FLORALWHITE{255, 250, 240};
const Color BasicColors::OLDLACE{252, 245, 230};
const Color BasicColors::WHEAT{245, 222, 18};
// With red at 255 and blue at 0, the green channel alone sets the shade: 166 here, 140 for
// DARKORANGE, 69 for ORANGERED and 0 for RED.
const Color BasicColors::ORANGE{255, 166, 0};
const Color BasicColors::MOCCASIN{255, 227, 181};
const Color BasicColors::PAPAYAWHIP{255, 240, 214};
const Color BasicColors::BLANCHEDALMOND{255, 235, 204};
const Color BasicColors::NAVAJOWHITE{255, 222, 173};
const Color BasicColors::ANTIQUEWHITE{250, 235, 214};
const Color BasicColors::TAN{209, 181, 140};
const Color BasicColors::BURLYWOOD{222, 184, 135};
const Color BasicColors::DARKORANGE{255, 140, 0};
const Color BasicColors::BISQUE{255, 227, 196};
const Color BasicColors::LINEN{250, 240, 230};
const Color BasicColors::PERU{204, 133, 64};
const Color BasicColors::PEACHPUFF{255, 217, 186};
const Color BasicColors::SANDYBROWN{245, 163, 97};
const Color BasicColors::CHOCOLATE{209, 105, 31};
const Color BasicColors::SADDLEBROWN{140, 69, 18};
const Color BasicColors::SEASHELL{255, 245, 237};
const Color BasicColors::SIENNA{161, 82, 46};
const Color BasicColors::LIGHTSALMON{255, 161, 122};
const Color BasicColors::CORAL{255, 128, 79};
const Color BasicColors::ORANGERED{255, 69, 0};
const Color BasicColors::DARKSALMON{232, 150, 122};
const Color BasicColors::TOMATO{255, 99, 71};
const Color BasicColors::SALMON{250, 128, 115};
const Color BasicColors::MISTYROSE{255, 227, 224};
const Color BasicColors::LIGHTCORAL{240, 128, 128};
const Color BasicColors::SNOW{255, 250, 250};
const Color BasicColors::ROSYBROWN{189, 143, 143};
const Color BasicColors::INDIANRED{204, 92, 92};
const Color BasicColors::RED{255, 0, 0};
const Color BasicColors::BROWN{166, 41, 41};
const Color BasicColors::FIREBRICK{179, 33, 33};
// At 140 this is slightly lighter than MAROON at 128, despite the name.
const Color BasicColors::DARKRED{140, 0, 0};
const Color BasicColors::MAROON{128, 0, 0};
// The neutrals from here to BLACK have three equal channels and go from light to dark. Having no
// saturation, they have no hue to turn, so Color::rybRotate gives back a grey of the same
// brightness whatever the angle.
const Color BasicColors::WHITE{255, 255, 255};
const Color BasicColors::WHITESMOKE{245, 245, 245};
const Color BasicColors::GAINSBORO{219, 219, 219};
// Spellings are not uniform: this one exists only with an E and DARKGRAY only with an A, while
// GRAY and DIMGRAY are defined both ways.
const Color BasicColors::LIGHTGREY{212, 212, 212};
const Color BasicColors::SILVER{191, 191, 191};
// Lighter than GRAY, 168 against 128, as in the HTML names.
const Color BasicColors::DARKGRAY{168, 168, 168};
const Color BasicColors::GRAY{128, 128, 128};
// A separate object with the same channels as GRAY. Color::isEqual finds them equal, and both are
// handed to the wheel, as are DIMGRAY and DIMGREY.
const Color BasicColors::GREY{128, 128, 128};
const Color BasicColors::DIMGRAY{105, 105, 105};
const Color BasicColors::DIMGREY{105, 105, 105};
const Color BasicColors::BLACK{0, 0, 0};
// Not the CSS cyan, which is AQUA here; this one has less green, 173, and a blue of 240.
const Color BasicColors::CYAN{0, 173, 240};
// Not an HTML colour name, though getBasicHtmlColors includes it with the rest.
const Color BasicColors::BARK{64, 48, 33};
// Color is built from three channels and no alpha, so this holds the same value as BLACK and
// isEqual cannot tell them apart. Drawing code that must leave something out has to decide that by
// other means.
const Color BasicColors::TRANSPARENT{0, 0, 0};

// Builds a new wheel on every call, with one newly allocated Color for each list entry. A caller
// that needs the palette repeatedly does better to keep the result than to call again. The order
// in which colours are added is the order of the list below, so moving an entry changes the
// sequence the wheel receives.
ColorWheel BasicColors::getBasicHtmlColors() {
    // The list holds addresses, not values, so it is made once and copies no colour. The constants
    // are first read in the loop below, which is why they must be initialised by the time this is
    // called.
    static const Color* const all[] = {
        &LIGHTPINK,
        &PINK,
        &CRIMSON,
        &LAVENDERBLUSH,
        &PALEVIOLETRED,
        &HOTPINK,
        &DEEPPINK,
        &MEDIUMVIOLETRED,
        &ORCHID,
        &THISTLE,
        &PLUM,
        &VIOLET,
        &FUCHSIA,
        &DARKMAGENTA,
        &PURPLE,
        &MEDIUMORCHID,
        &DARKVIOLET,
        &DARKORCHID,
        &INDIGO,
        &BLUEVIOLET,
        &MEDIUMPURPLE,
        &MEDIUMSLATEBLUE,
        &SLATEBLUE,
        &DARKSLATEBLUE,
        &GHOSTWHITE,
        &LAVENDER,
        &BLUE,
        &MEDIUMBLUE,
        &DARKBLUE,
        &NAVY,
        &MIDNIGHTBLUE,
        &ROYALBLUE,
        &CORNFLOWERBLUE,
        &LIGHTSTEELBLUE,
        &LIGHTSLATEGRAY,
        &SLATEGRAY,
        &DODGERBLUE,
        &ALICEBLUE,
        &STEELBLUE,
        &LIGHTSKYBLUE,
        &SKYBLUE,
        &DEEPSKYBLUE,
        &LIGHTBLUE,
        &POWDERBLUE,
        &CADETBLUE,
        &DARKTURQUOISE,
        &AZURE,
        &LIGHTCYAN,
        &PALETURQUOISE,
        &AQUA,
        &DARKCYAN,
        &TEAL,
        &DARKSLATEGRAY,
        &MEDIUMTURQUOISE,
        &LIGHTSEAGREEN,
        &TURQUOISE,
        &AQUAMARINE,
        &MEDIUMAQUAMARINE,
        &MEDIUMSPRINGGREEN,
        &MINTCREAM,
        &SPRINGGREEN,
        &MEDIUMSEAGREEN,
        &SEAGREEN,
        &HONEYDEW,
        &DARKSEAGREEN,
        &PALEGREEN,
        &LIGHTGREEN,
        &LIMEGREEN,
        &LIME,
        &FORESTGREEN,
        &GREEN,
        &DARKGREEN,
        &LAWNGREEN,
        &CHARTREUSE,
        &GREENYELLOW,
        &DARKOLIVEGREEN,
        &YELLOWGREEN,
        &OLIVEDRAB,
        &IVORY,
        &BEIGE,
        &LIGHTYELLOW,
        &LIGHTGOLDENRODYELLOW,
        &YELLOW,
        &OLIVE,
        &DARKKHAKI,
        &PALEGOLDENROD,
        &LEMONCHIFFON,
        &KHAKI,
        &GOLD,
        &CORNSILK,
        &GOLDENROD,
        &DARKGOLDENROD,
        &FLORALWHITE,
        &OLDLACE,
        &WHEAT,
        &ORANGE,
        &MOCCASIN,
        &PAPAYAWHIP,
        &BLANCHEDALMOND,
        &NAVAJOWHITE,
        &ANTIQUEWHITE,
        &TAN,
        &BURLYWOOD,
        &DARKORANGE,
        &BISQUE,
        &LINEN,
        &PERU,
        &PEACHPUFF,
        &SANDYBROWN,
        &CHOCOLATE,
        &SADDLEBROWN,
        &SEASHELL,
        &SIENNA,
        &LIGHTSALMON,
        &CORAL,
        &ORANGERED,
        &DARKSALMON,
        &TOMATO,
        &SALMON,
        &MISTYROSE,
        &LIGHTCORAL,
        &SNOW,
        &ROSYBROWN,
        &INDIANRED,
        &RED,
        &BROWN,
        &FIREBRICK,
        &DARKRED,
        &MAROON,
        &WHITE,
        &WHITESMOKE,
        &GAINSBORO,
        &LIGHTGREY,
        &SILVER,
        &DARKGRAY,
        &GRAY,
        &GREY,
        &DIMGRAY,
        &DIMGREY,
        &BLACK,
        &CYAN,
        &BARK,
        &TRANSPARENT,
    };
    ColorWheel wheel;
    // copy() gives each new Color its own channels and takes the constant's value as its original,
    // so reset() on an unpinned copy returns to the palette value. Changing a copy leaves the
    // constant as it was.
    for (const Color* color : all)
        wheel.addColor(std::make_shared<Color>(color->copy()));
    return wheel;
}

}  // namespace hidden_objects::utils
