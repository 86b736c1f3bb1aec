#pragma once
// Method ids of the object operations called through ObjectSupervisor.
// Handlers return 1 (done) or 0 (refused; nothing changed); the dispatch
// itself returns -1 when the object's class has no such method.

#include <cstdint>

namespace method {

inline constexpr int32_t Draw = 1001;  // named only; drawing is virtual
inline constexpr int32_t Clone = 1002;
inline constexpr int32_t FirstCharPoint = 1003;
inline constexpr int32_t NextCharPoint = 1004;
inline constexpr int32_t NearestCharPoint = 1005;
inline constexpr int32_t VectorMove = 1101;
inline constexpr int32_t Transform = 1104;
inline constexpr int32_t MoveBy = 1105;
inline constexpr int32_t EndPoint = 1108;
inline constexpr int32_t MiddlePoint = 1109;
inline constexpr int32_t CentrePoint = 1110;
inline constexpr int32_t PerpendicularProjection = 1111;
inline constexpr int32_t TangentThroughPoint = 1112;
inline constexpr int32_t TangentAtAngle = 1113;
inline constexpr int32_t TangentToCircle = 1114;
inline constexpr int32_t PointSide = 1116;
inline constexpr int32_t Rotate = 1117;
inline constexpr int32_t Mirror = 1118;
inline constexpr int32_t Scale = 1119;
inline constexpr int32_t IntersectLine = 1123;
inline constexpr int32_t IntersectCircle = 1127;
inline constexpr int32_t IntersectEllipse = 1129;
inline constexpr int32_t JoinLine = 1140;
inline constexpr int32_t JoinCircle = 1141;
inline constexpr int32_t FilletLine = 1145;
inline constexpr int32_t FilletCircle = 1146;
inline constexpr int32_t Chamfer = 1150;
inline constexpr int32_t Split = 1155;
inline constexpr int32_t Interrupt = 1161;
inline constexpr int32_t DynamicExtend = 1162;
inline constexpr int32_t ParallelAtDistance = 1170;
inline constexpr int32_t ParallelThroughPoint = 1171;
inline constexpr int32_t MakeConstructionAid = 1180;
inline constexpr int32_t UsesBlock = 1181;
inline constexpr int32_t ReplaceBlock = 1182;

}  // namespace method
