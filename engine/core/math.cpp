/*
 * Implements the rotation and matrix math behind the types in math.h. Rotations are built as
 * quaternions, combined by products whose right-hand factor acts first, and turned into matrices
 * by TRS. View and projection matrices share the left-handed, +Z forward frame, so view depth is
 * positive in front of the camera. The rotation formulas expect unit quaternions, and Inverse() on
 * a quaternion is just the conjugate, which holds only for those. Degenerate input to Normalize,
 * LookRotation and the matrix Inverse gives the identity.
 */
#include "engine/core/math.h"

namespace engine {

// A quaternion holds half the angle: 90 degrees about +Y gives (0, 0.707, 0, 0.707).
Quat Quat::AxisAngle(Vec3 axis, float degrees) {
  Vec3 a = Normalize(axis);
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  Quat qx = AxisAngle({1, 0, 0}, d.x);
  Quat qy = AxisAngle({0, 1, 0}, d.y);
  Quat qz = AxisAngle({0, 0, 1}, d.z);
  return qy * qx * qz;
}

// fmod keeps the sign, so -90 stays -90 and becomes 270 here. Values within 0.0001 of a full turn
// become 0, so that rounding noise around zero does not read as nearly 360.
static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9999f) r = 0;
  return r;
}

// The angles describe the same rotation but need not be the ones given to Euler(): x comes from
// asin and stays within 90 degrees of level, so Euler(120, 0, 0) reads back as (60, 180, 180).
Vec3 Quat::ToEuler() const {
  // Rotation matrix of q = qY * qX * qZ, then read the angles back.
  Quat q = Normalize(*this);
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float m12 = 2 * (yz - wx);  // row 1, column 2
  // This element is minus the sine of x. Rounding can push it just past 1, where asin would return
  // NaN.
  float sx = Clamp(-m12, -1.0f, 1.0f);
  float ax = std::asin(sx);
  float ay, az;
  if (std::fabs(sx) < 0.9999f) {
    float m02 = 2 * (xz + wy), m22 = 1 - 2 * (xx + yy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal pole: put the whole turn about the vertical into y.
    float m00 = 1 - 2 * (yy + zz), m20 = 2 * (xz - wy);
    // With x at 90 only the difference of y and z can be seen: y 30 and z 10 read back as y 20, z
    // 0.
    ay = std::atan2(-m20, m00);
    az = 0;
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

// Hamilton product; a * b turns by b first, then by a, so swapping the factors changes the result.
Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// A positive turn about x tips +Z downward, hence the minus on d.y: straight up gives pitch -90
// and yaw 0, while +X gives yaw 90.
Quat LookRotation(Vec3 forward) {
  Vec3 d = Normalize(forward);
  if (LengthSquared(d) == 0) return {};
  float pitch = std::asin(Clamp(-d.y, -1.0f, 1.0f)) * kRad2Deg;
  float yaw = std::atan2(d.x, d.z) * kRad2Deg;
  return Quat::Euler(pitch, yaw, 0);
}

// Same result as q * v * inverse(q) for a unit q, with two cross products instead of two
// quaternion products.
Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

Quat Normalize(Quat q) {
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len < 1e-8f) return {};
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

Quat Slerp(Quat a, Quat b, float t) {
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  // Nearly equal rotations blend linearly, since sin(om) goes to zero and the division below would
  // lose precision. The final Normalize restores unit length.
  if (cosom > 0.9995f) {
    s0 = 1 - t;
    s1 = t;
  } else {
    // Halfway from no turn to 90 degrees, om is 45 degrees and both weights are 0.383 / 0.707 =
    // 0.541.
    float om = std::acos(cosom), sinom = std::sin(om);
    s0 = std::sin((1 - t) * om) / sinom;
    s1 = std::sin(t * om) / sinom;
  }
  return Normalize(
      Quat{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
}

float Angle(Quat a, Quat b) {
  // atan2 of the relative rotation stays precise for tiny angles, where
  // acos of a dot product near 1 does not.
  Quat d = Normalize(a.Inverse() * b);
  float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // fabs treats d and -d alike, which keeps the result between 0 and 180 degrees.
  return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}

// The first three columns are the rotated axes, each stretched by its scale, and the fourth is the
// position. A point is therefore scaled, then rotated, then moved.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 o;
  Vec3 ax = r * Vec3{1, 0, 0} * s.x, ay = r * Vec3{0, 1, 0} * s.y, az = r * Vec3{0, 0, 1} * s.z;
  o.m[0] = ax.x;
  o.m[1] = ax.y;
  o.m[2] = ax.z;
  o.m[3] = 0;
  o.m[4] = ay.x;
  o.m[5] = ay.y;
  o.m[6] = ay.z;
  o.m[7] = 0;
  o.m[8] = az.x;
  o.m[9] = az.y;
  o.m[10] = az.z;
  o.m[11] = 0;
  o.m[12] = t.x;
  o.m[13] = t.y;
  o.m[14] = t.z;
  o.m[15] = 1;
  return o;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  // Left-handed view space (+Z forward) into GL clip space.
  Mat4 o;
  float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // Mat4 starts as the identity; its last 1 would otherwise be added to w.
  for (float& v : o.m) v = 0;
  o.at(0, 0) = t / aspect;
  o.at(1, 1) = t;
  o.at(2, 2) = (f + n) / (f - n);
  o.at(2, 3) = -2 * f * n / (f - n);
  // Row 3 copies view z into w. Before the divide, depth n comes out as -n and depth f as f, so
  // they land on -1 and 1.
  o.at(3, 2) = 1;
  return o;
}

// Maps each range onto -1 to 1 and leaves w at 1: with l = 0 and r = 1280, x = 640 gives 1 - 1 =
// 0.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.at(0, 0) = 2 / (r - l);
  o.at(1, 1) = 2 / (t - b);
  o.at(2, 2) = 2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l);
  o.at(1, 3) = -(t + b) / (t - b);
  o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

// Undoes the camera's placement: the rotation is inverted, and the translation is -eye turned into
// the camera's axes.
Mat4 Mat4::View(Vec3 eye, Quat rot) {
  Quat inv = rot.Inverse();
  Mat4 r = TRS({}, inv, {1, 1, 1});
  Vec3 t = inv * (-eye);
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = Normalize(target - eye);
  // The order up, then f gives a right vector in the left-handed frame: +Y cross +Z is +X. u is
  // then rebuilt square to both, so `up` need not be perpendicular to the view.
  Vec3 r = Normalize(Cross(up, f));
  Vec3 u = Cross(f, r);
  Mat4 o;
  o.at(0, 0) = r.x;
  o.at(0, 1) = r.y;
  o.at(0, 2) = r.z;
  o.at(0, 3) = -Dot(r, eye);
  o.at(1, 0) = u.x;
  o.at(1, 1) = u.y;
  o.at(1, 2) = u.z;
  o.at(1, 3) = -Dot(u, eye);
  o.at(2, 0) = f.x;
  o.at(2, 1) = f.y;
  o.at(2, 2) = f.z;
  o.at(2, 3) = -Dot(f, eye);
  return o;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Projections need the divide by w; affine matrices have w = 1 and skip it. With w near zero the
  // undivided values are returned.
  if (std::fabs(w) > 1e-8f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Leaves out the translation column and the divide. Scale still applies, so a unit direction may
// come back with another length.
Vec3 Mat4::TransformDir(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
          at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

// a * b applies b first, so a full transform reads projection * view * model.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(r, k) * b.at(k, c);
      o.at(r, c) = s;
    }
  return o;
}

// Builds the adjugate from cofactors and divides it by the determinant, which works for
// projections as well as affine matrices.
Mat4 Inverse(const Mat4& mat) {
  const float* m = mat.m;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  Mat4 o;
  // A matrix that cannot be inverted, such as one with a zero scale on an axis, yields the
  // identity.
  if (std::fabs(det) < 1e-12f) return o;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) o.m[i] = inv[i] * det;
  return o;
}

}  // namespace engine
