// The powers of ten of the core, as bit patterns of the extended format.
//
// Each entry is the extended value nearest to its power of ten (a test checks every entry against an
// independent decimal conversion, and the same bits come out on every processor). 10^0 to 10^27 are
// exact. ScaleByPowerOfTen reaches any exponent 0 <= n < 5120 with at most one entry of each of the
// first three tables: n = (n mod 32) + 32 × ((n div 32) mod 16) + 512 × (n div 512). Rescale
// multiplies by the fourth: the exact 10^n inverted once, for n <= 27.
#pragma once

#include <array>

#include "core/extended.h"

namespace tarvenic {

// 10^0 .. 10^31, indexed by exponent.
inline constexpr std::array<Extended, 32> kSmallPowersOfTen{
    Extended::FromBits(0x3FFF, 0x8000000000000000),  // 10^0
    Extended::FromBits(0x4002, 0xA000000000000000),  // 10^1
    Extended::FromBits(0x4005, 0xC800000000000000),  // 10^2
    Extended::FromBits(0x4008, 0xFA00000000000000),  // 10^3
    Extended::FromBits(0x400C, 0x9C40000000000000),  // 10^4
    Extended::FromBits(0x400F, 0xC350000000000000),  // 10^5
    Extended::FromBits(0x4012, 0xF424000000000000),  // 10^6
    Extended::FromBits(0x4016, 0x9896800000000000),  // 10^7
    Extended::FromBits(0x4019, 0xBEBC200000000000),  // 10^8
    Extended::FromBits(0x401C, 0xEE6B280000000000),  // 10^9
    Extended::FromBits(0x4020, 0x9502F90000000000),  // 10^10
    Extended::FromBits(0x4023, 0xBA43B74000000000),  // 10^11
    Extended::FromBits(0x4026, 0xE8D4A51000000000),  // 10^12
    Extended::FromBits(0x402A, 0x9184E72A00000000),  // 10^13
    Extended::FromBits(0x402D, 0xB5E620F480000000),  // 10^14
    Extended::FromBits(0x4030, 0xE35FA931A0000000),  // 10^15
    Extended::FromBits(0x4034, 0x8E1BC9BF04000000),  // 10^16
    Extended::FromBits(0x4037, 0xB1A2BC2EC5000000),  // 10^17
    Extended::FromBits(0x403A, 0xDE0B6B3A76400000),  // 10^18
    Extended::FromBits(0x403E, 0x8AC7230489E80000),  // 10^19
    Extended::FromBits(0x4041, 0xAD78EBC5AC620000),  // 10^20
    Extended::FromBits(0x4044, 0xD8D726B7177A8000),  // 10^21
    Extended::FromBits(0x4048, 0x878678326EAC9000),  // 10^22
    Extended::FromBits(0x404B, 0xA968163F0A57B400),  // 10^23
    Extended::FromBits(0x404E, 0xD3C21BCECCEDA100),  // 10^24
    Extended::FromBits(0x4052, 0x84595161401484A0),  // 10^25
    Extended::FromBits(0x4055, 0xA56FA5B99019A5C8),  // 10^26
    Extended::FromBits(0x4058, 0xCECB8F27F4200F3A),  // 10^27
    Extended::FromBits(0x405C, 0x813F3978F8940984),  // 10^28
    Extended::FromBits(0x405F, 0xA18F07D736B90BE5),  // 10^29
    Extended::FromBits(0x4062, 0xC9F2C9CD04674EDF),  // 10^30
    Extended::FromBits(0x4065, 0xFC6F7C4045812296),  // 10^31
};

// 10^(32k) for k = 1 .. 15, at index k - 1.
inline constexpr std::array<Extended, 15> kMiddlePowersOfTen{
    Extended::FromBits(0x4069, 0x9DC5ADA82B70B59E),  // 10^32
    Extended::FromBits(0x40D3, 0xC2781F49FFCFA6D5),  // 10^64
    Extended::FromBits(0x413D, 0xEFB3AB16C59B14A3),  // 10^96
    Extended::FromBits(0x41A8, 0x93BA47C980E98CE0),  // 10^128
    Extended::FromBits(0x4212, 0xB616A12B7FE617AA),  // 10^160
    Extended::FromBits(0x427C, 0xE070F78D3927556B),  // 10^192
    Extended::FromBits(0x42E7, 0x8A5296FFE33CC930),  // 10^224
    Extended::FromBits(0x4351, 0xAA7EEBFB9DF9DE8E),  // 10^256
    Extended::FromBits(0x43BB, 0xD226FC195C6A2F8C),  // 10^288
    Extended::FromBits(0x4426, 0x81842F29F2CCE376),  // 10^320
    Extended::FromBits(0x4490, 0x9FA42700DB900AD2),  // 10^352
    Extended::FromBits(0x44FA, 0xC4C5E310AEF8AA17),  // 10^384
    Extended::FromBits(0x4564, 0xF28A9C07E9B09C59),  // 10^416
    Extended::FromBits(0x45CF, 0x957A4AE1EBF7F3D4),  // 10^448
    Extended::FromBits(0x4639, 0xB83ED8DC0795A262),  // 10^480
};

// 10^(512m) for m = 1 .. 9, at index m - 1.
inline constexpr std::array<Extended, 9> kLargePowersOfTen{
    Extended::FromBits(0x46A3, 0xE319A0AEA60E91C7),  // 10^512
    Extended::FromBits(0x4D48, 0xC976758681750C17),  // 10^1024
    Extended::FromBits(0x53ED, 0xB2B8353B3993A7E4),  // 10^1536
    Extended::FromBits(0x5A92, 0x9E8B3B5DC53D5DE5),  // 10^2048
    Extended::FromBits(0x6137, 0x8CA554C020A1F0A6),  // 10^2560
    Extended::FromBits(0x67DB, 0xF9895D25D88B5A8B),  // 10^3072
    Extended::FromBits(0x6E80, 0xDD5DC8A2BF27F3F8),  // 10^3584
    Extended::FromBits(0x7525, 0xC46052028A20979B),  // 10^4096
    Extended::FromBits(0x7BCA, 0xAE3511626ED559F0),  // 10^4608
};

// The largest exponent whose power of ten is exact in the format.
inline constexpr int kLargestExactPowerOfTen = 27;

// 1 / 10^n rounded once, for n = 0 .. 27: the value IntegerPower(10, -n) gives.
inline constexpr std::array<Extended, kLargestExactPowerOfTen + 1> kReciprocalPowersOfTen{
    Extended::FromBits(0x3FFF, 0x8000000000000000),  // 1 / 10^0
    Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD),  // 1 / 10^1
    Extended::FromBits(0x3FF8, 0xA3D70A3D70A3D70A),  // 1 / 10^2
    Extended::FromBits(0x3FF5, 0x83126E978D4FDF3B),  // 1 / 10^3
    Extended::FromBits(0x3FF1, 0xD1B71758E219652C),  // 1 / 10^4
    Extended::FromBits(0x3FEE, 0xA7C5AC471B478423),  // 1 / 10^5
    Extended::FromBits(0x3FEB, 0x8637BD05AF6C69B6),  // 1 / 10^6
    Extended::FromBits(0x3FE7, 0xD6BF94D5E57A42BC),  // 1 / 10^7
    Extended::FromBits(0x3FE4, 0xABCC77118461CEFD),  // 1 / 10^8
    Extended::FromBits(0x3FE1, 0x89705F4136B4A597),  // 1 / 10^9
    Extended::FromBits(0x3FDD, 0xDBE6FECEBDEDD5BF),  // 1 / 10^10
    Extended::FromBits(0x3FDA, 0xAFEBFF0BCB24AAFF),  // 1 / 10^11
    Extended::FromBits(0x3FD7, 0x8CBCCC096F5088CC),  // 1 / 10^12
    Extended::FromBits(0x3FD3, 0xE12E13424BB40E13),  // 1 / 10^13
    Extended::FromBits(0x3FD0, 0xB424DC35095CD80F),  // 1 / 10^14
    Extended::FromBits(0x3FCD, 0x901D7CF73AB0ACD9),  // 1 / 10^15
    Extended::FromBits(0x3FC9, 0xE69594BEC44DE15B),  // 1 / 10^16
    Extended::FromBits(0x3FC6, 0xB877AA3236A4B449),  // 1 / 10^17
    Extended::FromBits(0x3FC3, 0x9392EE8E921D5D07),  // 1 / 10^18
    Extended::FromBits(0x3FBF, 0xEC1E4A7DB69561A5),  // 1 / 10^19
    Extended::FromBits(0x3FBC, 0xBCE5086492111AEB),  // 1 / 10^20
    Extended::FromBits(0x3FB9, 0x971DA05074DA7BEF),  // 1 / 10^21
    Extended::FromBits(0x3FB5, 0xF1C90080BAF72CB1),  // 1 / 10^22
    Extended::FromBits(0x3FB2, 0xC16D9A0095928A27),  // 1 / 10^23
    Extended::FromBits(0x3FAF, 0x9ABE14CD44753B53),  // 1 / 10^24
    Extended::FromBits(0x3FAB, 0xF79687AED3EEC551),  // 1 / 10^25
    Extended::FromBits(0x3FA8, 0xC612062576589DDB),  // 1 / 10^26
    Extended::FromBits(0x3FA5, 0x9E74D1B791E07E48),  // 1 / 10^27
};

}  // namespace tarvenic
