#include "platform/base/math.h"

#include "platform/base/det_math.h"

#include <algorithm>

namespace ma {

float LerpRotationZ(float fromDeg, float toDeg, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A rotation about Z by a is the quaternion (w, z) = (cos a/2, sin a/2).
  float aw = DetCos(fromDeg * kDegToRad * 0.5f);
  float az = DetSin(fromDeg * kDegToRad * 0.5f);
  float bw = DetCos(toDeg * kDegToRad * 0.5f);
  float bz = DetSin(toDeg * kDegToRad * 0.5f);
  if (aw * bw + az * bz < 0.0f) {  // the shorter way round
    bw = -bw;
    bz = -bz;
  }
  float w = aw + (bw - aw) * t;
  float z = az + (bz - az) * t;
  const float len = std::sqrt(w * w + z * z);
  if (len <= 1e-8f) return WrapDegrees(fromDeg);
  w /= len;
  z /= len;
  return WrapDegrees(2.0f * DetAtan2(z, w) * kRadToDeg);
}

}  // namespace ma
