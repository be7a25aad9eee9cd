# `make run` and `make test` do every step on a fresh machine: install the
# missing packages, configure, build, then start Zorvik or run every test.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# More cache settings for the configure step, e.g. -DZORVIK_SANITIZE=ON.
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench format clean

all: build

deps:
	@scripts/install-deps

# Configuring every time is cheap and picks up files added since the last
# build before anything is compiled.
# Qt's automoc in an existing build can miss headers added since it last ran;
# when the set of headers changes, make it scan them all again.
configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null
	@headers=$$(find src -name '*.h' | sort | md5sum); \
	if [ "$$headers" != "$$(cat $(BUILD_DIR)/.header-list 2>/dev/null)" ]; then \
	  rm -rf $(BUILD_DIR)/src/zorvik*_autogen; \
	  echo "$$headers" > $(BUILD_DIR)/.header-list; \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the application and what it loads; the tests and benchmarks wait for
# `make test` and `make bench`.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zorvik
	$(BUILD_DIR)/src/zorvik

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	cmake --build $(BUILD_DIR) --target run_benchmarks

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
