#ifndef ZEPH_AV_GRAPHICS_GRAPHICS_API_H
#define ZEPH_AV_GRAPHICS_GRAPHICS_API_H

#include "av/graphics/graphics_types.h"

// The drawing layer over OpenGL. Every call runs on the render host's thread, where the
// device's context stays current. Handles are owned by their caller: each create pairs with
// its destroy.

int Graphics_Create(const GraphicsCreateInfo* info, GraphicsRenderer** renderer);
void* Graphics_GetNativeResource(GraphicsRenderer* renderer);
void Graphics_Destroy(GraphicsRenderer* renderer);

int GraphicsTarget_Create(const GraphicsTargetCreateInfo* info, GraphicsTarget** target);
int GraphicsTarget_Resize(GraphicsTarget* target, int width, int height);
int GraphicsTarget_SetOrthographic(GraphicsTarget* target, double halfHeight, double nearPlane,
                                   double farPlane);
int GraphicsTarget_SetCameraPosition(GraphicsTarget* target, double x, double y, double z);
int GraphicsTarget_Rect(GraphicsTarget* target, GraphicsObject* object, int x, int y, int width,
                        int height, int flags);
int GraphicsTarget_Clear(GraphicsTarget* target, float r, float g, float b, float a);
int GraphicsTarget_PushClipRect(GraphicsTarget* target, int x, int y, int width, int height);
int GraphicsTarget_PopClipRect(GraphicsTarget* target);
void* GraphicsTarget_GetBackbuffer(GraphicsTarget* target);
int GraphicsTarget_RequestReadbackNextFrame(GraphicsTarget* target);
int GraphicsTarget_AcquireFrame(GraphicsTarget* target, GraphicsFrame* frame);
int GraphicsTarget_ReleaseFrame(GraphicsTarget* target, GraphicsFrame* frame);
void GraphicsTarget_Destroy(GraphicsTarget* target);

int GraphicsTexture_Create(const GraphicsTextureDesc* desc, GraphicsTexture** texture);
int GraphicsTexture_Update(GraphicsTexture* texture, int width, int height, int format,
                           const int* lineSizes, void* const* planes, void* frameRef);
int GraphicsTexture_Reset(GraphicsTexture* texture);
void GraphicsTexture_Destroy(GraphicsTexture* texture);

int GraphicsObject_Create(const char* name, GraphicsObject** object);
void GraphicsObject_Destroy(GraphicsObject* const* objects, int count);
int GraphicsObject_SetColorMatrix(GraphicsObject* object, int colorSpace);
int GraphicsObject_SetBehave(GraphicsObject* object, int bits);
int GraphicsObject_SetMixColor(GraphicsObject* object, float r, float g, float b, float a);
int GraphicsObject_SetTiling(GraphicsObject* object, float sx, float sy);
int GraphicsObject_SetOffset(GraphicsObject* object, float ox, float oy);

int GraphicsRender_BeginDraw(GraphicsRenderer* renderer, GraphicsTarget* target);
int GraphicsRender_Draw(GraphicsRenderer* renderer, GraphicsObject* const* objects, int count,
                        GraphicsTexture* texture);
int GraphicsRender_DrawMaterial(GraphicsRenderer* renderer, GraphicsObject* const* objects,
                                int count, GraphicsTexture* texture, GraphicsMaterial* material,
                                int overlay);
int GraphicsRender_EndDraw(GraphicsRenderer* renderer);
int GraphicsRender_Submit(GraphicsRenderer* renderer);

int GraphicsShader_Create(const GraphicsShaderDesc* desc, GraphicsShader** shader);
int GraphicsShader_GetParameter(GraphicsShader* shader, const char* name);
void GraphicsShader_Destroy(GraphicsShader* shader);
int GraphicsMaterial_Create(GraphicsShader* shader, GraphicsMaterial** material);
int GraphicsMaterial_SetValue(GraphicsMaterial* material, int index, const void* data, int bytes);
void GraphicsMaterial_Destroy(GraphicsMaterial* material);

#endif  // ZEPH_AV_GRAPHICS_GRAPHICS_API_H
