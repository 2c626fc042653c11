#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/geom/Point.h"

namespace hidden_objects::utils {

/// Static number operations. The game uses randomIntegerWithinRange; the rest is a toolkit.
class NumberUtils {
public:
    /// A uniform whole number from min to max, both included.
    static int32_t randomIntegerWithinRange(int32_t min, int32_t max);

    static double getRadiansBetweenPoints(const platform::gpu::Point& p1,
                                          const platform::gpu::Point& p2);
    static double toDegrees(double radians);
    static double getDegreesBetweenPoints(const platform::gpu::Point& p1,
                                          const platform::gpu::Point& p2);
    /// The text after the last "." (the whole text when there is none), lower-cased.
    static std::string getFileExtension(const std::string& url);
    static double bFromKB(double nuOfKb) { return nuOfKb * 1024; }
    static double bFromMB(double nuOfMB) { return nuOfMB * 1048576; }
    /// The number rounded half up to that many decimal places, as its shortest text.
    static std::string roundToDecimalPlace(double nu, int nuOfPlaceToRoundTo);
    /// Bytes as kilobytes (megabytes), rounded to roundTo places, as text.
    static std::string kBfromB(double nuOfBytes, int roundTo = 2);
    static std::string MBfromB(double nuOfBytes, int roundTo = 2);
    static bool isEven(double nu);
    /// The nearest (half up), lower or upper multiple of the interval (NaN means 1).
    static double round(double nNumber, double nRoundToInterval);
    static double floor(double nNumber, double nRoundToInterval);
    static double ceil(double nNumber, double nRoundToInterval);
    /// A random multiple of the interval from minimum to maximum (bounds swapped when
    /// reversed; a NaN interval means 1, a NaN maximum means 0).
    static double random(double nMinimum, double nMaximum, double nRoundToInterval = 1);
    /// A number not issued before in this run; with bPersistent the issued numbers are saved
    /// after each issue in the local store "uniqueIDs" under the key "ids".
    static double getUnique(bool bPersistent = false);
    /// The local store of the persistent mode.
    static constexpr const char* UNIQUE_IDS_STORE = "uniqueIDs";

private:
    static inline std::vector<double> _aUniqueIDs;
};

}  // namespace hidden_objects::utils
