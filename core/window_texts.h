// The texts of the calculator's window and boxes, shared by every front end: captions, small print,
// what screen readers read of the pictures and controls, and the boxes' captions and button. UTF-8.
#pragma once

#include <string_view>

#include "core/units.h"

namespace tarvenic::texts {

// The program's name on the task bar, in the error box's caption and as the page's title.
inline constexpr std::string_view kApplicationTitle = "Tarvenic 1.0";
// The window's own caption: the sponsor's edition of the calculator, as it was published.
inline constexpr std::string_view kWindowCaption = "Ruvelta 1.0 (Cortes\u00eda de www.tarvenic.example)";
inline constexpr std::string_view kWindowDescription =
    "Calculadora de la ley de Ohm: ingrese dos de los valores de resistencia, tensi\u00f3n, "
    "corriente y potencia, elija sus unidades y pulse Calcular para obtener los otros dos.";

inline constexpr std::string_view kHeading =
    "Ingrese solamente dos de los cuatro valores y haga click en el bot\u00f3n Calcular.";
inline constexpr std::string_view kPublisher = "Tarvenic Soft";
inline constexpr std::string_view kLogoDescription = "Logotipo de Tarvenic Soft";

inline constexpr ByQuantity<std::string_view> kRowCaptions{
    {{"(R) Resistencia", "(E) Tensi\u00f3n", "(I) Corriente", "(W) Potencia"}}};
// What a screen reader calls each row's unit list, before the unit it shows.
inline constexpr ByQuantity<std::string_view> kUnitListNames{
    {{"Unidad de resistencia", "Unidad de tensi\u00f3n", "Unidad de corriente", "Unidad de potencia"}}};

inline constexpr std::string_view kCalculate = "Calcular";
inline constexpr std::string_view kCalculateDescription =
    "Calcula los dos valores que faltan a partir de los dos ingresados.";
inline constexpr std::string_view kClear = "Borrar valores";
inline constexpr std::string_view kClearDescription =
    "Pone los cuatro valores en 0 y cada unidad en la b\u00e1sica.";
inline constexpr std::string_view kFormulaLineDescription = "Las f\u00f3rmulas del \u00faltimo c\u00e1lculo.";

// The banners, described by the words they print: the upper pair, then the lower pair.
inline constexpr std::string_view kUpperFirstBanner =
    "Calcule R, E, I y W con solo dos datos. Escriba dos valores, pulse Calcular y obtenga los otros dos.";
inline constexpr std::string_view kUpperSecondBanner =
    "Del nanoamperio al megaohmio. Resultados exactos con 9 cifras significativas en cada c\u00e1lculo.";
inline constexpr std::string_view kLowerFirstBanner =
    "Ley de Ohm: E = I \u00d7 R. La tensi\u00f3n es igual a la corriente por la resistencia. "
    "I = E / R. R = E / I.";
inline constexpr std::string_view kLowerSecondBanner =
    "C\u00f3digo de colores de resistencias: marr\u00f3n, negro, rojo y oro = 1 k\u03a9 con tolerancia "
    "del \u00b15 %.";

// The small print.
inline constexpr std::string_view kContact = "soporte@tarvenic.example";
inline constexpr std::string_view kCopyright = "Copyright \u00a9 2026 Tarvenic Soft";
inline constexpr std::string_view kVisit = "Visite www.tarvenic.example: m\u00e1s herramientas gratis";
inline constexpr std::string_view kAdvertisement =
    "Tarvenic Soft tambi\u00e9n ofrece: c\u00f3digo de colores de resistencias, filtros RC, divisores "
    "de tensi\u00f3n y c\u00e1lculo de disipadores. \u00a1Pruebe nuestras herramientas gratuitas!";

// The boxes: the notice's caption and the one button of both boxes (the error box's caption is the
// application title).
inline constexpr std::string_view kNoticeCaption = "Information";
inline constexpr std::string_view kOk = "OK";

}  // namespace tarvenic::texts
