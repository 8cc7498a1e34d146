// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"

#include <string>

namespace pelvoro::test
{

// A details file small enough to work out practice by hand: six characters of grade 1 (作 with
// two Cangjie 3 codes and another Cangjie 5 one), one each of grades 4 and 6, a common
// character of no grade (頡), two of Big5's level 2 (乂, 乜) and one HKSCS-only (嘅). The lines
// are the shipped file's.
inline std::string PracticeDetails()
{
    return std::string(DetailsHeader) + "\n" +
           "人\tU+4EBA\tA448\t0\tO\tO\t2\tjan4\trén\tman\t1\n"
           "日\tU+65E5\tA4E9\t0\tA\tA\t4\tjat6\trì\tsun\t1\n"
           "月\tU+6708\tA4EB\t0\tB\tB\t4\tjyut6\tyuè\tmoon\t1\n"
           "作\tU+4F5C\tA740\t0\tOHS OOS\tOOS\t7\tzok3\tzuò\tmake\t1\n"
           "我\tU+6211\tA7DA\t0\tHQI\tHQI\t7\tngo5\twǒ\tme\t1\n"
           "明\tU+660E\tA9FA\t0\tAB\tAB\t8\tming4\tmíng\tbright\t1\n"
           "倉\tU+5009\tADDC\t0\tOIAR\tOIAR\t10\tcong1\tcāng\tgranary\t4\n"
           "晶\tU+6676\tB4B9\t0\tAAA\tAAA\t12\tzing1\tjīng\tcrystal\t6\n"
           "頡\tU+9821\tBE65\t0\tGRMBC\tGRMBC\t15\tkit3\txié\tfly upward\t\n"
           "乂\tU+4E42\tC940\t0\tK\tK XK\t2\tngaai6\tyì\tgovern\t\n"
           "乜\tU+4E5C\tC941\t0\tPN PS\tPN PS XPN\t2\tmat1\tmiē\twhat\t\n"
           "嘅\tU+5605\t\t1\tRAIU RHPU\tRAIU RHPU\t12\tge3\tkǎi\tpossessive\t\n";
}

} // namespace pelvoro::test
