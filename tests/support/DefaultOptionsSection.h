// The OPZIONI section as the Options dialog writes it with the defaults into a new file: the
// eleven keys in their order, colours as signed decimal, numbers with the decimal comma.
#pragma once

namespace vorta::test {

inline constexpr char kDefaultOptionsSection[] =
    "[OPZIONI]\r\n"
    "Colore Superficie=0\r\n"
    "Colore Perimetro=255\r\n"
    "Colore Sfondo=-2147483633\r\n"
    "SpazioX=0,1\r\n"
    "SpazioY=0,5\r\n"
    "DefinizioneX=0,01\r\n"
    "DefinizioneY=0,01\r\n"
    "Grandezza=50\r\n"
    "PosizioneX=1,9\r\n"
    "PosizioneY=1,8\r\n"
    "Prospettiva=2\r\n";

}  // namespace vorta::test
