#pragma once
// Told when objects of a drawing are destroyed and when the drawing itself
// goes: a window that keeps the addresses of a drawing's objects (the
// object browser's nodes) forgets them in time.

class DObject;
class Drawing;

class DrawingListener {
 public:
  // The object is being destroyed: its address may be compared, nothing
  // more. Also for the members of a destroyed block, one by one.
  virtual void ObjectDestroyed(Drawing& drawing, const DObject* object) = 0;
  // The drawing is being destroyed, before its objects are; the listener
  // is no longer registered and hears nothing more of it.
  virtual void DrawingClosing(Drawing& drawing) = 0;

 protected:
  ~DrawingListener() = default;
};
