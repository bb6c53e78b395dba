#pragma once
// engine::RenderCallbacks: the render-time calls a component can take, by also deriving from this
// class. The render walk calls them on enabled components while a camera renders:
//   OnPreCull, OnPreRender, OnPostRender   components on the camera's object
//   OnWillRenderObject                     components on a renderer's object (the renderer too),
//                                          once per camera that draws it, before the draw order is
//                                          taken, so a callback may still swap materials or queues
// Camera::current() is the camera being rendered. A callback that throws is logged and the walk
// goes on.
namespace engine {

class RenderCallbacks {
 public:
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
  virtual void OnWillRenderObject() {}

 protected:
  virtual ~RenderCallbacks() = default;
};

}  // namespace engine
