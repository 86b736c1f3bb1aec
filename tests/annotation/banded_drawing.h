#pragma once
// A picture drawn straight into its pixels in bands of rows by threads at
// once, as a drawing pass's bands draw it: each band with an environment
// and a raster of its own, cut to its rows, over the same objects.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "model/objects/direct_canvas.h"
#include "model/view/draw_env.h"
#include "platform/owl/dc.h"
#include "platform/win/direct_raster.h"

// Makes an environment (makeEnv) and a raster of dc as it stands for each
// of `bands` even bands of the rows [0, height), then calls
// draw(band, env, canvas) for every band on a thread of its own, all at
// once; the rasters are finished when all have drawn.
inline void DrawInBands(owl::TDC& dc, int width, int height, int bands,
                        const std::function<std::unique_ptr<DrawEnv>()>& makeEnv,
                        const std::function<void(int band, DrawEnv& env, DirectCanvas& canvas)>& draw) {
  std::vector<std::unique_ptr<DrawEnv>> envs;
  std::vector<DirectRaster> rasters;
  for (int band = 0; band < bands; ++band) {
    envs.push_back(makeEnv());
    std::optional<DirectRaster> raster = DirectRaster::Of(dc.GetHDC());
    if (!raster) {
      ADD_FAILURE() << "the context gives no raster";
      return;
    }
    raster->CutTo(RECT{0, height * band / bands, width, height * (band + 1) / bands});
    rasters.push_back(*raster);
  }
  std::vector<std::thread> threads;
  for (int band = 0; band < bands; ++band) {
    threads.emplace_back([&, band] {
      DirectCanvas canvas(rasters[band]);
      draw(band, *envs[band], canvas);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (DirectRaster& raster : rasters) raster.Finish();
}
