#pragma once
// Method 1005 of every class with characteristic points: the one nearest to
// the record's reference point.

#include "model/catalog/e_object.h"
#include "model/catalog/point_params.h"

// Walks the object's points with methods 1003 and 1004 through the current
// supervisor and puts the nearest into the record's result; of equally
// near points the first wins; at most the first 4096 points are walked.
// 1, or 0 when the object gives no first point.
int FindNearestCharacteristicPoint(EObject* object, SnapPointParam* param);
